// A table, its memos and its index, through the xBase module: read in every way, then written to.
// The input is the three files, the first two behind a 16-bit length.
#include "platform/contracts/xbase.h"

#include <array>

#include "fuzz/fuzz_target.h"
#include "modules/xbase/format/dbt.h"
#include "modules/xbase/format/mdx.h"
#include "platform/module.h"
#include "tests/kit/temporary_directory.h"

// Looks the function up in `module_`, so it works only inside Session's members.
#define XDB(name) module_.Find<XDB##name##Function>("XDB" #name)

namespace dictdriver::fuzz {
namespace {

using namespace std::string_literals;

// Receives a row and also carries the key to seek. The binding tables below hold offsets into it
// and must follow any change.
struct Row {
  uint32_t id;
  char name[4];
  uint32_t note;
};

constexpr XBaseBindingEntry kEntries[] = {{u"Id", DB_TYPE_UINT32, 0, offsetof(Row, id), 3, 'N', 4},
                                          {u"Name", DB_TYPE_STRING, 1, offsetof(Row, name), 4, 'C', 4},
                                          {u"Note", DB_TYPE_STRING, 2, offsetof(Row, note), 2, 'M', 4}};
// This list ends at a null, whereas the key's is counted: the 2 in kKey must match the length of
// kKeyList.
constexpr const XBaseBindingEntry* kBinding[] = {&kEntries[0], &kEntries[1], &kEntries[2], nullptr};
constexpr XBaseKeyBindingEntry kKeyEntries[] = {{u"Id", DB_TYPE_UINT32, 3, offsetof(Row, id)},
                                                {u"Name", DB_TYPE_STRING, 4, offsetof(Row, name)}};
constexpr const XBaseKeyBindingEntry* kKeyList[] = {&kKeyEntries[0], &kKeyEntries[1]};
constexpr XBaseKeyBinding kKey{2, kKeyList};

// One session serves all inputs, and each Run writes the three files again under the same names.
class Session {
 public:
  // The members exist before this body runs and until the destructor's has ended, so both calls
  // can use `module_`.
  Session() { XDB(InitXbase)(0); }
  ~Session() { XDB(TermXbase)(0); }

  void Run(ByteView input) {
    ByteReader files(input);
    const std::string table = ToUtf8(folder_.Write(u"t.dbf", files.Take(files.Read<uint16_t>())));
    const std::string memos = ToUtf8(folder_.Write(u"t.dbt", files.Take(files.Read<uint16_t>())));
    folder_.Write(u"t.mdx", files.rest());
    if (IsError(XDB(OpenForWriteAndRead)(table.c_str(), memos.c_str(), 0, "A", &data_, &memo_, &index_, &tag_,
                                         0, 0)))
      return;

    ReadInEveryWay();
    const double id = 7;
    XDB(PutFieldData)(data_, memo_, &id, 'N', 0, 0, 0);
    XDB(PutFieldData)(data_, memo_, "new", 'M', 2, 0, 0);
    XDB(InsertRecordAndTagsForQXR)(data_, 0, nullptr, 0, nullptr, 0);
    // Passing `tag_` again sends the second reading through "B", after the insert.
    XDB(OpenTag)("B", index_, &tag_, 1);
    ReadInEveryWay();
    XDB(CloseDataFile)(&data_, &index_, &memo_, nullptr, 0);
  }

 private:
  // Leaves the row in `row_` and takes a sought key from `key_`. The status is dropped; `found`
  // starts at 0, so a call that fails without setting it counts as no row and ends the callers'
  // loops.
  bool Read(XBaseReadMode mode, bool from_start) {
    uint16_t flag = 0;
    uint16_t found = 0;
    XDB(ReadOrSearchRecordByKey)
    (&data_, &tag_, &key_, 0, mode, &kKey, &flag, &row_, kBinding, 0, nullptr, &found, from_start);
    return found != 0;
  }

  void ReadInEveryWay() {
    for (bool first = true; Read(XBaseReadMode::kNextInTag, first); first = false) {
      char* text = nullptr;
      XDB(FetchPersistentMemoField)(memo_, row_.note, &text, 0);
    }
    for (bool first = true; Read(XBaseReadMode::kNextInFile, first); first = false) {
      // The seeks write into `row_`, so the comparisons need this copy. Finding nothing passes, as
      // an input's index need not agree with its table. For id 125, kEqual must give 125 and
      // kAtOrAfter 125 or more.
      const Row sought = key_ = row_;
      if (Read(XBaseReadMode::kEqual, true))
        Verify(row_.id == sought.id, "a seek finds the key it was given");
      if (Read(XBaseReadMode::kAtOrAfter, true)) Verify(row_.id >= sought.id, "a seek does not go back");
    }
  }

  const platform::Module module_ =
      platform::Module::Load(kXBaseModuleName, platform::Module::Residence::kPermanent);
  const kit::TemporaryDirectory folder_;
  XBaseHandle data_ = kNoXBaseHandle;
  XBaseHandle memo_ = kNoXBaseHandle;
  XBaseHandle index_ = kNoXBaseHandle;
  XBaseHandle tag_ = kNoXBaseHandle;
  Row key_{};
  Row row_{};
};

}  // namespace

std::vector<Bytes> Seeds() {
  using xbase::ColumnType;
  // The widths 3, 4 and 2 match kEntries. With the deletion mark in front, a record takes 10
  // bytes, which each text below must fill exactly.
  const auto layout = xbase::DbfLayout::For(
      {{"Id", ColumnType::kNumeric, 3}, {"Name", ColumnType::kCharacter, 4}, {"Note", ColumnType::kMemo, 2}},
      true);
  std::string records = "*  5gone  ";
  // Ids run from 130 down to 119, so the file's order is the reverse of the order by id.
  for (int id = 130; id > 118; --id) records += " " + std::to_string(id) + "name 1";
  Bytes memos = xbase::MemoFile::Empty();
  // The `s` suffix keeps the bytes that follow the first zero.
  AppendBytes(memos, AsBytes("\xFF\xFF\x08\0\x0C\0\0\0note\x1A"s));
  std::array<xbase::Tag, 2> tags{{{"A", "STR(ID,90)+NAME"}, {"B", "ID"}}};

  Bytes seed;
  for (const Bytes& file : {layout->Encode(AsBytes(records)), memos}) {
    AppendLittle<uint16_t>(seed, static_cast<uint16_t>(file.size()));
    AppendBytes(seed, file);
  }
  // Copied before the index is added. The index is whatever follows the two measured files, so
  // here it is empty.
  const Bytes without_index = seed;
  AppendBytes(seed, xbase::BuildIndex("T", tags, *layout, AsBytes(records)).value());
  return {without_index, seed};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session session;
  session.Run({data, size});
  return 0;
}

}  // namespace dictdriver::fuzz
