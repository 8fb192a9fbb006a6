// Writes a view that shows one wide table many times, for timing a logon and the catalogue by hand:
//
//   write_wide_view FILE [FIELDS [TIMES]]
//
// The table has FIELDS integer columns (65535 unless given) in a SQLite file beside FILE that is never
// written, and the view "Main" shows all of them TIMES times (100 unless given), as W1, W2, and so on.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "tests/kit/dictionary_builder.h"

namespace {

bool ParseCount(std::string_view text, int& count) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count > 0;
}

dictdriver::CString Numbered(std::u16string_view prefix, int number) {
  dictdriver::CString name(prefix);
  for (const char digit : std::to_string(number)) name += static_cast<char16_t>(digit);
  return name;
}

}  // namespace

int main(int argc, char** argv) try {
  using namespace dictdriver::kit;
  int fields = 65535;
  int times = 100;
  if (argc < 2 || argc > 4 || (argc > 2 && !ParseCount(argv[2], fields)) ||
      (argc > 3 && !ParseCount(argv[3], times))) {
    std::cerr << "usage: write_wide_view FILE [FIELDS [TIMES]]\n";
    return 2;
  }
  TablePlan wide{u"Wide", InEmbeddedDatabase(u"wide.sqlite")};
  for (int i = 1; i <= fields; ++i) wide.columns.push_back({Numbered(u"c", i), DB_TYPE_INT32});
  ViewPlan main{u"Main"};
  for (int i = 1; i <= times; ++i) main.tables.push_back({Numbered(u"W", i), u"Wide"});
  DictionaryBuilder().AddTable(std::move(wide)).OnlyDefaultView().AddView(std::move(main)).WriteTo(argv[1]);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "write_wide_view: " << error.what() << '\n';
  return 1;
}
