/*
 * Walks JSON documents parent first and changes the nodes whose running number matches a plan read
 * from the input. All decisions draw on one stream of bytes: PlanNext takes two for a skip, Apply
 * takes an operation, an argument and sometimes one more. The count runs on across documents, so
 * the order of the Mutate calls decides which node a skip reaches, and AddTexts has to come first
 * for its texts to be on offer.
 */
#include "value_mutator.h"

#include <cstdint>
#include <limits>

namespace bastivor::fuzz {
namespace {

using Json = nlohmann::ordered_json;

// The argument byte picks by remainder, so with 17 entries 20 picks index 3, which is -1. Adding
// or moving entries changes what stored inputs do.
constexpr double kEdges[] = {0,
                             -0.0,
                             1,
                             -1,
                             0.5,
                             1e-300,
                             4.9e-324,
                             1e300,
                             -1e300,
                             1.7976931348623157e308,
                             3.4028234663852886e38,
                             3.5e38,
                             1e9,
                             2147483648.0,
                             9.3e18,
                             -9.3e18,
                             1e-7};
constexpr double kFactors[] = {2, 0.5, -1, 10, 1000, 1e6, 1e-3, 0.999, 1.001, 1e100};

void CollectTexts(const Json& v, std::vector<std::string>& into) {
  if (v.is_string()) into.push_back(v.get<std::string>());
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) into.push_back(it.key());
  }
  if (v.is_structured()) {
    for (const Json& child : v) CollectTexts(child, into);
  }
}

}  // namespace

void ValueMutator::AddTexts(const Json& doc) { CollectTexts(doc, texts_); }

void ValueMutator::Mutate(Json& doc) { Walk(doc); }

void ValueMutator::PlanNext() {
  // A change needs at least three bytes, two for the skip and one for the operation. With fewer,
  // the rest is dropped, so Byte gives 0 from then on.
  if (pos_ + 2 >= size_) {
    next_ = -1;
    pos_ = size_;
    return;
  }
  const std::int64_t low = Byte();
  // Low byte first: the bytes 2 and 1 skip 2 + 256 = 258 nodes.
  const std::int64_t skip = low | (std::int64_t{Byte()} << 8);
  next_ = index_ + skip;
}

void ValueMutator::Walk(Json& v) {
  if (next_ >= 0 && index_ == next_) {
    // The change comes before the descent, so children it adds are counted and can be changed in
    // turn. Apply alters only the node itself, never its parent's list, which keeps the caller's
    // loop over that list valid.
    Apply(v);
    ++changes_;
    PlanNext();
  }
  ++index_;
  if (v.is_structured()) {
    for (Json& child : v) Walk(child);
  }
}

void ValueMutator::Apply(Json& v) {
  const std::uint8_t op = Byte();
  const std::uint8_t arg = Byte();
  switch (op % 8) {
    case 0:
      v = kEdges[arg % std::size(kEdges)];
      break;
    case 1:
      if (v.is_number()) v = v.get<double>() * kFactors[arg % std::size(kFactors)];
      break;
    case 2:
      if (arg % 4 == 0 || texts_.empty()) {
        v = arg % 8 == 0 ? std::string() : std::string(1000 + arg, 'x');
      } else if (arg % 4 == 1) {
        v = std::string("\xff\xfe") + (v.is_string() ? v.get<std::string>() : "");
      } else {
        // The extra byte and the factor reach beyond the first 256 texts: argument 2 and byte 5
        // give 267.
        v = texts_[(arg * 131u + Byte()) % texts_.size()];
      }
      break;
    case 3:
      if (v.is_array() && !v.empty()) {
        const std::size_t size = v.size();
        if (arg % 4 == 0) {
          v.erase(v.end() - 1);
        } else if (arg % 4 == 1) {
          v.clear();
        } else {
          // More of the same, up to a few dozen: counts the loader bounds and the game loops over.
          const std::size_t more = arg % 4 == 2 ? 1 : std::min<std::size_t>(size, 64);
          for (std::size_t i = 0; i < more; ++i) v.push_back(v[i % size]);
        }
      }
      break;
    case 4:
      if (v.is_object() && !v.empty()) v.erase(std::next(v.begin(), arg % v.size()).key());
      break;
    case 5: {
      const Json kinds[] = {nullptr, true, 0, "", Json::array(), Json::object()};
      v = kinds[arg % std::size(kinds)];
      break;
    }
    case 6:
      v = v.is_boolean() ? !v.get<bool>() : true;
      break;
    default: {
      const std::int64_t ints[] = {std::numeric_limits<std::int32_t>::max(),
                                   std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(),
                                   -1,
                                   0,
                                   (std::int64_t{1} << 53) + 1,
                                   1000000};
      // Kept apart because the value fits only an unsigned 64-bit integer.
      if (arg == 255) {
        v = std::numeric_limits<std::uint64_t>::max();
      } else {
        v = ints[arg % std::size(ints)];
      }
      break;
    }
  }
}

}  // namespace bastivor::fuzz
