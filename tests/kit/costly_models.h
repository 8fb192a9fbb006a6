// Small dictionaries whose models would cost far more than their files: the inputs that the allowance of a
// file is measured and tested with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/kit/dictionary_builder.h"
#include "tests/kit/dictionary_rows.h"

namespace dictdriver::kit {

// One table "T" with the fields A and B, and no index.
DictionaryBuilder OneSmallTable(const SourcePlan& source = InFile(u"t.dbf"));

// The first physical table of `rows` gets `memberships` indexes that are all one index row, whose `keys` keys
// name the table's first field, or, unless `keys_name_a_field`, no field at all.
DictionaryRows WithSharedIndexRow(DictionaryRows rows, uint16_t memberships, uint16_t keys,
                                  bool keys_name_a_field = true);

// `count` formulas more of about `length` characters each, which read T.A again and again.
DictionaryBuilder WithLongFormulas(DictionaryBuilder builder, size_t count, size_t length);

// The view that a connection works with, the first further one, shows its first table `times` times more,
// and that table declares `fields` fields, which are all one row: its first.
DictionaryRows WithRepeatedWideTable(DictionaryRows rows, uint16_t times, uint16_t fields);

}  // namespace dictdriver::kit
