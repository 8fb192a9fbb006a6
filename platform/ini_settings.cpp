/*
 * Reads and changes INI text through one line parser, while the derived class loads and stores the
 * text as a whole. Each call loads it anew, and nothing is kept between calls. The readers copy
 * what they need out of the parsed lines; the writers use the lines' offsets to cut or insert,
 * which leaves the rest of the text alone.
 */
#include "platform/ini_settings.h"

#include <algorithm>

namespace dictdriver::platform {
namespace {

// The views point into the file's text.
struct Line {
  enum class Kind { kOther, kHeading, kEntry };

  bool IsIn(TextView name) const { return EqualsIgnoringAsciiCase(section, name); }
  bool Sets(TextView name) const { return kind == Kind::kEntry && EqualsIgnoringAsciiCase(key, name); }

  size_t start = 0;
  size_t end = 0;  // after the line break
  // A heading carries its own name, and lines before the first heading carry an empty one.
  TextView section;
  Kind kind = Kind::kOther;
  TextView key;
  TextView value;
};

// The byte order mark counts as blank, so that a heading on the first line of a marked file is
// still recognised.
TextView Bare(TextView text) { return Trimmed(text, u" \t\r\n\uFEFF"); }

// Takes off one pair of quotes at most: ""a"" gives "a". A single quote character stays as it is.
TextView Unquoted(TextView value) {
  const bool quoted = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
  return quoted ? value.substr(1, value.size() - 2) : value;
}

// The lines cover the text without gaps, which RemoveSection relies on to copy the rest. For "a=1"
// without a line break, find gives npos, the minimum is 2, and the end is 3, the size of the text.
std::vector<Line> Parse(TextView text) {
  std::vector<Line> lines;
  TextView section;
  for (size_t start = 0; start < text.size(); start = lines.back().end) {
    Line& line =
        lines.emplace_back(Line{start, std::min(text.find(u'\n', start), text.size() - 1) + 1, section});
    const TextView content = Bare(text.substr(start, line.end - start));
    const size_t equals = content.find(u'=');
    // Tested before the equals sign, so "[a=b]" is a heading and not an entry.
    if (content.starts_with(u'[') && content.ends_with(u']')) {
      line.kind = Line::Kind::kHeading;
      line.section = section = Bare(content.substr(1, content.size() - 2));
    } else if (equals != TextView::npos && !content.starts_with(u';') && !content.starts_with(u'#')) {
      line.kind = Line::Kind::kEntry;
      line.key = Bare(content.substr(0, equals));
      line.value = Unquoted(Bare(content.substr(equals + 1)));
    }
  }
  return lines;
}

bool HoldsAny(TextView text, TextView characters) { return text.find_first_of(characters) != TextView::npos; }

// Turns down what Parse would not read back: a line break would begin another line, an "=" would
// end the key early, and a first "[", ";" or "#" could make the entry a heading or a comment.
bool CanHold(TextView section, TextView key, TextView value) {
  return !HoldsAny(section, u"\r\n") && !HoldsAny(value, u"\r\n") && !HoldsAny(key, u"\r\n=") &&
         !key.empty() && !HoldsAny(key.substr(0, 1), u"[;#");
}

// Quotes are added only where reading would change the value: spaces at its ends would be trimmed,
// and quotes of its own would be taken off.
CString EntryLine(TextView key, TextView value) {
  const TextView quote = Unquoted(Bare(value)) == value ? u"" : u"\"";
  return CString(key).append(u"=").append(quote).append(value).append(quote).append(u"\n");
}

}  // namespace

std::optional<CString> IniSettings::Read(TextView file, TextView section, TextView key) {
  const CString text = Load(file).value_or(CString());
  for (const Line& line : Parse(text)) {
    if (line.IsIn(section) && line.Sets(key)) return CString(line.value);
  }
  return std::nullopt;
}

std::vector<CString> IniSettings::Sections(TextView file) {
  const CString text = Load(file).value_or(CString());
  std::vector<CString> names;
  for (const Line& line : Parse(text)) {
    if (line.kind == Line::Kind::kHeading) names.emplace_back(line.section);
  }
  return names;
}

bool IniSettings::Write(TextView file, TextView section, TextView key, TextView value) {
  std::optional<CString> text = Load(file);
  if (!text || !CanHold(section, key, value)) return false;
  // Otherwise text added at the end would run into the last line.
  if (!text->empty() && !text->ends_with(u'\n')) *text += u'\n';

  std::optional<size_t> section_end;
  for (const Line& line : Parse(*text)) {
    if (!line.IsIn(section) || line.kind == Line::Kind::kOther) continue;
    // Returns at once, because the replacement leaves the views in the other lines stale.
    if (line.Sets(key))
      return Store(file, text->replace(line.start, line.end - line.start, EntryLine(key, value)));
    // Blank lines and comments do not move this, so a new entry goes in before those that trail
    // the section.
    section_end = line.end;
  }
  if (!section_end) section_end = text->append(u"[").append(section).append(u"]\n").size();
  return Store(file, text->insert(*section_end, EntryLine(key, value)));
}

bool IniSettings::RemoveSection(TextView file, TextView section) {
  const std::optional<CString> text = Load(file);
  if (!text) return false;
  CString kept;
  for (const Line& line : Parse(*text)) {
    if (!line.IsIn(section)) kept.append(*text, line.start, line.end - line.start);
  }
  return kept == *text || Store(file, kept);
}

}  // namespace dictdriver::platform
