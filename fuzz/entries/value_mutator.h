// Changes values inside JSON documents as the fuzzer's bytes say: a number becomes an edge value or a
// multiple of itself, a text another text, a list longer or shorter, a key goes missing, a value
// changes type. Bytes name the nodes to change by how many to skip, so a short input reaches any node
// of a long document, and an empty input changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bastivor::fuzz {

class ValueMutator {
 public:
  ValueMutator(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) { PlanNext(); }

  // Next byte of the input, 0 once it has run out.
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // Texts that a changed text may take, besides made-up ones (ids the documents use, say).
  void AddTexts(const nlohmann::ordered_json& doc);
  // Changes the nodes of `doc` that the input names, counting nodes on from the last document.
  void Mutate(nlohmann::ordered_json& doc);
  std::size_t Changes() const { return changes_; }

 private:
  void PlanNext();
  void Walk(nlohmann::ordered_json& v);
  void Apply(nlohmann::ordered_json& v);

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::int64_t index_ = 0;  // nodes walked so far, over every document
  std::int64_t next_ = -1;  // the next node to change; -1 once the input has run out
  std::size_t changes_ = 0;
  std::vector<std::string> texts_;
};

}  // namespace bastivor::fuzz
