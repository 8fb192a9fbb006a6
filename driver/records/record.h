// Making, copying and destroying interface records. Each kind of record says once, in its Layout, what it
// consists of; copy and destruction both follow from that.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "driver/records/block.h"
#include "driver/records/host_record.h"
#include "driver/records/pointer_array.h"

namespace dictdriver::driver {

// Has `static void Describe(auto& parts)`, which names every member to a RecordCopier or a RecordDestroyer,
// and `static void SetDefaults(Record&)` if any default is not 0.
template <typename Record>
struct Layout;

// Only for records that the driver made. Accepts null.
template <typename Record>
void DestroyRecord(Record* record) noexcept;

struct RecordDeleter {
  void operator()(auto* record) const noexcept { DestroyRecord(record); }
};

template <typename Record>
using Owned = std::unique_ptr<Record, RecordDeleter>;

template <typename Record>
Owned<Record> NewRecord() {
  Owned<Record> record(new Record{.size = sizeof(Record)});
  if constexpr (requires { Layout<Record>::SetDefaults(*record); }) Layout<Record>::SetDefaults(*record);
  return record;
}

// A deep copy of full size. What the source does not have, as a null one has nothing, keeps its default.
template <typename Record>
Owned<Record> CopyRecord(const Record* source, Depth depth = {});

// Gives a record's member a new nested record, and destroys the one that it had.
template <typename Record>
void Replace(Record*& member, Owned<Record> record) noexcept {
  DestroyRecord(std::exchange(member, record.release()));
}

template <typename Record>
class RecordCopier {
 public:
  RecordCopier(Record& target, const Record* source, Depth depth)
      : target_(target), source_(source), depth_(depth) {}

  Record& target() const { return target_; }
  const Record* source() const { return source_; }
  Depth depth() const { return depth_; }

  // Values, and pointers to what the record does not own.
  template <typename... Values>
  void Plain(Values Record::*... members) {
    ((target_.*members = HasMember(source_, members) ? source_->*members : target_.*members), ...);
  }

  // An array of values at the record's end, which grew one element at a time.
  template <typename Value, size_t kCount>
  void Tail(Value (Record::*member)[kCount]) {
    for (size_t i = 0; i < kCount && Reaches(source_, target_, (target_.*member)[i]); ++i) {
      (target_.*member)[i] = (source_->*member)[i];
    }
  }

  // Texts and nested records.
  template <typename... Parts>
  void Own(Parts* Record::*... members) {
    (CopyPart(target_.*members, Member(source_, members)), ...);
  }

  template <typename Part>
  void List(uint32_t Record::*count, Part** Record::*array) {
    const auto parts = ListMember(source_, count, array);
    if (parts.empty()) return;
    target_.*array = NewPointerArray<Part>(parts.size()).release();
    target_.*count = static_cast<uint32_t>(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) CopyPart((target_.*array)[i], parts[i]);
  }

  // The copy always owns its bytes.
  void Data(const uint8_t* Record::*data, uint32_t Record::*length, uint16_t Record::*owns) {
    if (!HasMember(source_, owns)) return;
    const auto bytes = ListMember(source_, length, data);
    target_.*data = DupBytes(bytes).release();
    target_.*length = static_cast<uint32_t>(bytes.size());
  }

 private:
  void CopyPart(const char16_t*& to, const char16_t* from) { SetText(to, from); }

  template <typename Part>
  void CopyPart(Part*& to, const Part* from) {
    if (from) Replace(to, CopyRecord(from, depth_.Deeper()));
  }

  Record& target_;
  const Record* source_;
  Depth depth_;
};

template <typename Record>
class RecordDestroyer {
 public:
  explicit RecordDestroyer(Record& record) : record_(record) {}

  Record& target() const { return record_; }

  void Plain(auto...) {}
  void Tail(auto) {}
  void Own(auto... members) { (DestroyPart(record_.*members), ...); }

  template <typename Part>
  void List(uint32_t Record::*count, Part** Record::*array) {
    for (Part* part : ListMember(&record_, count, array)) DestroyPart(part);
    FreeBlock(record_.*array);
  }

  void Data(const uint8_t* Record::*data, uint32_t Record::*, uint16_t Record::*owns) {
    if (record_.*owns) FreeBlock(record_.*data);
  }

 private:
  static void DestroyPart(const char16_t* text) { FreeBlock(text); }
  template <typename Part>
  static void DestroyPart(Part* part) {
    DestroyRecord(part);
  }

  Record& record_;
};

template <typename Record>
Owned<Record> CopyRecord(const Record* source, Depth depth) {
  Owned<Record> copy = NewRecord<Record>();
  RecordCopier<Record> parts(*copy, source, depth);
  Layout<Record>::Describe(parts);
  return copy;
}

template <typename Record>
void DestroyRecord(Record* record) noexcept {
  if (!record) return;
  RecordDestroyer<Record> parts(*record);
  Layout<Record>::Describe(parts);
  delete record;
}

}  // namespace dictdriver::driver
