/*
 * Tests turning the text of a save into a one-line code and back, and the checks a code passes
 * before its save is accepted. Encode makes a code from fixture text, and the tests hand it back
 * whole, wrapped, cut or altered. Split and Joined let a test alter one part and leave the other
 * two alone, so a refusal can be tied to its cause. The last test covers the backup of the save an
 * import replaces.
 */
#include "game/persistence/save_code.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/crc32.h"
#include "game/persistence/save_code_import.h"
#include "game/persistence/save_document.h"
#include "game/persistence/save_folder_test_base.h"

namespace bastivor {
namespace {

using namespace testing_persistence;

// The code's three parts, each changeable on its own.
struct Parts {
  std::string head, payload, checksum;
  std::string Joined() const { return head + "." + payload + "." + checksum; }
};

// Cuts at the first and the last dot, so it needs a code with two. "BSTV1.abc.0123abcd" has them
// at 5 and 9, which gives a payload of 9 - 5 - 1 = 3 characters.
Parts Split(const std::string& code) {
  const std::size_t a = code.find('.');
  const std::size_t b = code.rfind('.');
  return {code.substr(0, a), code.substr(a + 1, b - a - 1), code.substr(b + 1)};
}

// The result differs from c whatever c is, so a swap is a real change at each position.
char Other(char c) { return c == 'A' ? 'B' : 'A'; }

std::string Upper(std::string text) {
  // std::toupper is undefined for negative values other than EOF, which a plain char may hold,
  // hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Hex(std::uint32_t value) {
  // Eight digits and the terminating null. 0x1a2b comes out as "00001a2b", padded to the
  // checksum's fixed length and in lower case, since capitals are refused.
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  return buffer;
}

class SaveCodeTest : public SaveFolderTest {};

TEST_F(SaveCodeTest, ACodeIsOneLineNamingTheGameAndGivesBackTheTextExactly) {
  const std::string text = FixtureText("current_v2.json");
  const std::string code = SaveCode::Encode(text);
  EXPECT_TRUE(code.starts_with("BSTV1.")) << code;
  EXPECT_EQ(code.find_first_of(" \n\r\t+/="), std::string::npos) << "one URL-safe word";
  EXPECT_LT(code.size(), text.size()) << "compressed";
  const Parts parts = Split(code);
  EXPECT_EQ(parts.checksum.size(), 8u);
  EXPECT_EQ(SaveCode::Decode(code).text, text);
  // As a mail or a careless copy may bring it: wrapped and with spaces around.
  std::string wrapped = "  ";
  // Each piece of 60 characters gets a line break, so Decode has to drop white space inside the
  // code as well as around it.
  for (std::size_t i = 0; i < code.size(); i += 60) wrapped += code.substr(i, 60) + "\r\n";
  EXPECT_EQ(SaveCode::Decode(wrapped).text, text);
}

TEST_F(SaveCodeTest, ACheckedCodeSaysWhatItHolds) {
  const SaveCodeImport::Checked checked = SaveCodeImport::Check(SaveCode::Encode(FixtureText("current_v2.json")));
  ASSERT_TRUE(checked.accepted) << checked.refusal;
  EXPECT_EQ(checked.profile.currentLevel, 37);
  EXPECT_EQ(
      SaveCodeImport::Summary(checked.profile),
      "World 2, stage 37\nGold 1.23M, prestige points 3\n2 towers, 2 research bought\nSaved 2026-12-22 18:48 UTC");
}

TEST_F(SaveCodeTest, EveryDamagedOrForeignCodeIsRefusedWithItsReason) {
  const std::string text = FixtureText("current_v2.json");
  const std::string code = SaveCode::Encode(text);
  const Parts parts = Split(code);
  Parts payloadFlipped = parts;
  payloadFlipped.payload[payloadFlipped.payload.size() / 2] =
      Other(payloadFlipped.payload[payloadFlipped.payload.size() / 2]);
  Parts checksumFlipped = parts;
  // Swaps one digit for another, so the checksum keeps its form and fails for its value.
  checksumFlipped.checksum[3] = checksumFlipped.checksum[3] == '0' ? '1' : '0';
  Parts newerKind = parts;
  newerKind.head = "BSTV2";

  std::string newer = text;
  // 16 is the length of the searched text: 13 for the quoted key, 3 for the colon, space and
  // digit. Encoding the edited text gives it a valid checksum, so the refusal comes from the
  // version.
  newer.replace(newer.find("\"DataVersion\": 2"), 16, "\"DataVersion\": 3");
  struct Case {
    const char* what;
    std::string code;
    std::string says;
  };
  // The checksum covers the head, the first dot and the payload; the case that is not zlib
  // computes it that way and so gets as far as unpacking. The two changed prefixes keep the old
  // checksum and are still refused for the prefix, so the head is judged first.
  const std::vector<Case> cases = {
      {"a character of the payload changed", payloadFlipped.Joined(),
       "the checksum does not match: the code was changed or damaged"},
      {"a character of the checksum changed", checksumFlipped.Joined(),
       "the checksum does not match: the code was changed or damaged"},
      {"a checksum in capitals", parts.head + "." + parts.payload + "." + Upper(parts.checksum),
       "the code is damaged or cut short"},
      {"a whole code of something that is not zlib", "BSTV1.bm90IHpsaWI." + Hex(engine::Crc32("BSTV1.bm90IHpsaWI")),
       "the code's contents do not unpack"},
      {"another game's prefix", "XYZ1." + parts.payload + "." + parts.checksum, "this is not a Bastivor save code"},
      {"plain text", "hello there", "this is not a Bastivor save code"},
      {"a later kind of code", newerKind.Joined(), "the code is of a newer kind (BSTV2)"},
      {"cut short in the payload", code.substr(0, code.size() / 2), "the code is damaged or cut short"},
      {"cut short in the checksum", code.substr(0, code.size() - 3), "the code is damaged or cut short"},
      {"the checksum missing", parts.head + "." + parts.payload, "the code is damaged or cut short"},
      {"empty", "", "the code is empty"},
      {"only white space", " \n\t", "the code is empty"},
      {"a newer DataVersion inside", SaveCode::Encode(newer),
       "the save is of DataVersion 3, newer than this game's 2; a later version of the game imports it"},
      {"JSON that is not a save inside", SaveCode::Encode("{\"name\": \"my shopping list\", \"items\": 3}"),
       "the code holds no Bastivor save (it has no DataVersion)"},
      {"a DataVersion of the wrong type", SaveCode::Encode("{\"DataVersion\": \"2\"}"),
       "the code holds no Bastivor save (it has no DataVersion)"},
      {"an array inside", SaveCode::Encode("[1, 2, 3]"), "the save in the code does not read (not a JSON object"},
      {"text that is not JSON inside", SaveCode::Encode("gamesave"), "the save in the code does not read (not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveCodeImport::Checked checked = SaveCodeImport::Check(c.code);
    EXPECT_FALSE(checked.accepted);
    EXPECT_NE(checked.refusal.find(c.says), std::string::npos) << checked.refusal;
  }
}

TEST_F(SaveCodeTest, EverySingleCharacterChangedIsRefused) {
  // Over the whole code, one position at a time: no change gets a save through that is not the one made.
  const std::string code = SaveCode::Encode(FixtureText("current_v2.json"));
  for (std::size_t i = 0; i < code.size(); ++i) {
    std::string changed = code;
    // A dot has to change too, or the separators would go untested.
    changed[i] = code[i] == '.' ? '-' : Other(code[i]);
    EXPECT_FALSE(SaveCodeImport::Check(changed).accepted) << "position " << i << " of " << code;
  }
}

TEST_F(SaveCodeTest, AnImportKeepsTheSaveItReplacesUnderANameOfItsOwn) {
  Place("current_v2.json");
  const std::string before = ReadFile(SavePath());
  std::optional<fs::path> first, second;
  ASSERT_TRUE(SaveCodeImport::KeepCurrent(SavePath(), At("2026-12-22T19:00:00Z"), &first));
  // The same time asks for the same file name again; the first backup must survive, so this one
  // gets "-2" before the extension.
  ASSERT_TRUE(SaveCodeImport::KeepCurrent(SavePath(), At("2026-12-22T19:00:00Z"), &second));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->filename(), "gamesave.backup-before-import-20261222T190000Z.json");
  EXPECT_EQ(second->filename(), "gamesave.backup-before-import-20261222T190000Z-2.json");
  EXPECT_EQ(ReadFile(*first), before);
  // The loader's fallback and check-save see it as a backup.
  bool listed = false;
  for (const SaveBackups::Backup& b : SaveBackups::List(SavePath())) listed |= b.path == *first && b.readable;
  EXPECT_TRUE(listed);

  fs::remove(SavePath());
  std::optional<fs::path> none;
  // With no save on disk the call still succeeds and leaves the path empty, so a first import is
  // not blocked.
  EXPECT_TRUE(SaveCodeImport::KeepCurrent(SavePath(), At("2026-12-22T19:00:00Z"), &none)) << "nothing to keep";
  EXPECT_FALSE(none.has_value());
}

}  // namespace
}  // namespace bastivor
