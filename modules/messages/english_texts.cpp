// The English language module. The texts of the driver's interface are not here: the driver has those itself.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>

#include "platform/contracts/language_module.h"

namespace {

struct Message {
  uint32_t id;
  const char16_t* text;
};

// In ascending order. An error's id is its code; the first id of each block of 64 is the block's caption.
constexpr Message kMessages[] = {
    {4445, u"Details: %1s"},
    {12289, u"The module %1s could not be loaded."},

    {14528, u"File Error"},
    {14529, u"A file operation failed."},
    {14530, u"A file operation failed."},
    {14531, u"The file was not found."},
    {14532, u"The path is not valid."},
    {14533, u"Too many files are open."},
    {14534, u"Access to the file was denied."},
    {14535, u"The file is not open, or not valid."},
    {14536, u"The current folder cannot be removed."},
    {14537, u"The folder is full."},
    {14538, u"The position lies outside the file."},
    {14539, u"The device reported an input or output error."},
    {14540, u"Another program is using the file."},
    {14541, u"Another program has locked a part of the file."},
    {14542, u"The disk is full."},
    {14543, u"The end of the file was reached."},
    {14561, u"The file already exists."},
    {14562, u"The file was not found on the search path."},
    {14563, u"A record is damaged or cut short."},

    {14592, u"Error"},
    {14593, u"The operation is not supported."},
    {14594, u"There is not enough memory."},
    {14595, u"A required resource is unavailable."},
    {14596, u"The operation failed."},
    {14597, u"The operation was cancelled."},

    {14656, u"Archive Error"},
    {14657, u"An archive operation failed."},
    {14658, u"An archive operation failed."},
    {14659, u"The archive can only be read."},
    {14660, u"The archive ends too early."},
    {14661, u"The archive can only be written."},
    {14662, u"The archive is damaged."},
    {14663, u"The archive holds an object of the wrong class."},
    {14664, u"The archive was written by another version."},
    {14667, u"A component reported a failure: %1s"},

    {14720, u"Module Error"},
    {14721, u"A module refused to start."},
    {14722, u"A module could not be loaded."},
    {14723, u"The module %1s failed to load earlier."},

    {14850, u"Missing Module"},
    {17109, u"Dictionary Changed"},
    {17110, u"Some fields in use are no longer in the dictionary %1s. Go on without them?"},

    {28800, u"Dictionary Error"},
    {28802, u"The dictionary could not be loaded."},
    {28803, u"A table could not be opened."},
    {28827, u"The dictionary lacks the table file %1s."},
    {28836, u"The name %1s is already in use, so the table %2s is now called %3s."},
    {28842, u"The dictionary was written by a newer version."},
    {28843, u"The xBase access module lacks an entry point."},
    {28844, u"The xBase access module reported a failure."},
    {28846, u"The table %1s is not linked to the others."},
    {28847, u"The two sides of the link have different numbers of fields."},
    {28848, u"The link needs an index."},
    {28849, u"A table of the link is missing."},
    {28850, u"A table cannot be linked to itself."},
    {28851, u"These tables are already linked."},
    {28852, u"The index of the link is missing."},
    {28854, u"The key of the link and its index differ in length."},

    {31680, u"User Function Error"},
    {31681, u"The manager of user function libraries lacks an entry point."},
    {31684, u"The module that writes numbers in words was not found."},
    {31685, u"The manager of user function libraries was not found."},
};
static_assert(std::ranges::adjacent_find(kMessages, std::ranges::greater_equal(), &Message::id) ==
              std::end(kMessages));

}  // namespace

uint32_t GetResDllVersion() { return dictdriver::kLanguageModuleVersion; }

const char16_t* GetResString(uint32_t id) {
  const Message* found = std::ranges::lower_bound(kMessages, id, {}, &Message::id);
  return found != std::end(kMessages) && found->id == id ? found->text : nullptr;
}
