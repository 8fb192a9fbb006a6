/*
 * Parses the header once on construction, then serves records out of one buffer that each miss
 * refills, so a Record borrowed from it is overwritten by a later refill.
 */
#include "modules/xbase/format/dbf_reader.h"

#include <algorithm>

#include "modules/xbase/format/damaged_file.h"

namespace dictdriver::xbase {

DbfReader::DbfReader(std::unique_ptr<platform::File> file)
    : file_(std::move(file)), buffer_(DbfLayout::kLongestHeader) {
  const size_t length = file_->ReadAt(0, buffer_);
  layout_ = DbfLayout::Parse(ByteView(buffer_).first(length), file_->Size());
}

Record DbfReader::Read(uint32_t number) {
  Require(number >= 1 && number <= layout_.record_count, FileKind::kTable);
  const size_t length = layout_.record_length;
  // Unsigned: a number below first_buffered_ wraps to a huge one and so counts as a miss too.
  if (number - first_buffered_ >= buffered_count_) {
    // A scan reads ahead; a jump fetches its one record.
    const size_t wanted = number == first_buffered_ + buffered_count_ ? buffer_.size() / length : 1;
    // Forgets the old records first, since a read that throws may leave the buffer partly
    // overwritten.
    buffered_count_ = 0;
    const size_t read =
        file_->ReadAt(layout_.RecordOffset(number), MutableBytes(buffer_).first(wanted * length));
    Require(read >= length, FileKind::kTable);
    first_buffered_ = number;
    // Near the end of the file fewer records arrive than were wanted; a partial one is not
    // counted.
    buffered_count_ = static_cast<uint32_t>(read / length);
  }
  return Record(ByteView(buffer_).subspan((number - first_buffered_) * length, length));
}

}  // namespace dictdriver::xbase
