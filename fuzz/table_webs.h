// Webs of tables whose formulas use each other's, and what a host asks of them, decoded from a fuzzer's
// input.
//
// Tables T0 … T(n − 1), 2 ≤ n ≤ kMostTables, are all over one source, "A", with a number "x" and a text
// "s". Table Ti shows the formulas "F0" … of its own, which are the dictionary's formulas "Fi_0" … . Their
// texts name other tables' formulas, forward, backward or their own, so that cycles of any shape arise;
// "A"'s fields; a field that does not exist; and end in a syntax error now and then.
//
// The input is read from the front, and each byte that is missing reads as 0:
//
//   web      := n − 2 (mod 39)  table{n}  request*
//   table    := formulas − 1 (mod 3)  formula{formulas}
//   formula  := terms − 1 + 3 · end (the text ends in " +" where end mod 8 is 7)  term{terms}
//   term     := TermKind + 8 · which of the table's formulas  which table (mod n)
//   request  := RequestKind + 8 · (count − 1, mod 8) + 64 · on a host's thread (mod 2)  what it names
//
// A request names a table of "Main" (mod n + 1, "A" first) in one byte, and a formula in two: its table
// (mod n) and which of that table's formulas. kLogon names `count` tables, kQuery and kBind `count` formulas,
// and kEdit a formula followed by its new text.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"
#include "tests/kit/dictionary_builder.h"

namespace dictdriver::fuzz {

constexpr int kMostTables = 40;
constexpr int kMostFormulas = 3;
constexpr int kMostTerms = 3;
// Each request crosses a boundary at which a memory of failures may be kept or dropped; more would only
// repeat what these show.
constexpr int kMostRequests = 32;

enum class TermKind : uint8_t {
  kReference,     // {Tj.Fm}
  kField,         // {A.x}
  kText,          // {A.s}, a text where a number is needed unless it stands alone
  kUnknown,       // {A.none}
  kHour,          // Hour(CurrentTime): the current time is folded into the code
  kNumber,        // 1
  kNested,        // (if {Tj.Fm} > 0 then {Tj.Fm} else 2)
  kTableUnknown,  // {Tj.none}, which loads Tj to find that out
};
constexpr int kTermKinds = 8;

enum class RequestKind : uint8_t {
  kCatalogue,   // the fields of one table of the view "Main", as the catalogue fetches them
  kLogon,       // several tables of "Main" loaded in one request, as a logon saves them
  kQuery,       // several formula columns compiled in one request, topmost first, as a query binds them
  kCompile,     // one formula column compiled alone
  kEdit,        // a formula's text replaced
  kClock,       // the clock moves on by a second
  kCompileAll,  // every formula, as a designer checks them
  kBind,        // formula columns compiled one after the other in one request, the same one again too
};
constexpr int kRequestKinds = 8;

struct FormulaId {
  int table = 0;
  int formula = 0;
};

struct Request {
  RequestKind kind = RequestKind::kCatalogue;
  bool on_host_thread = false;      // one with the small stack that a host may give, rather than the main one
  std::vector<int> tables;          // of "Main", where 0 is "A"; for kCatalogue and kLogon
  std::vector<FormulaId> formulas;  // for kQuery, kBind, kCompile and kEdit
  CString text;                     // for kEdit
};

struct TableWeb {
  // formulas[i][m] is the text of Fi_m.
  std::vector<std::vector<CString>> formulas;
  std::vector<Request> requests;

  kit::DictionaryBuilder Builder() const;
};

TableWeb ReadTableWeb(ByteView input);

// The dictionary's name of Ti's formula Fm, "Fi_m".
CString FormulaName(FormulaId formula);
// One line, for a report.
std::string Describe(const Request& request);

// Writes inputs in the form above, for seeds.
class TableWebWriter {
 public:
  explicit TableWebWriter(int tables) { bytes_.push_back(static_cast<uint8_t>(tables - 2)); }

  struct Term {
    TermKind kind;
    FormulaId formula{};  // for a reference
  };
  // The formulas of the next table.
  TableWebWriter& Table(const std::vector<std::vector<Term>>& formulas, const std::vector<bool>& broken = {});
  TableWebWriter& Catalogue(int table);
  TableWebWriter& Logon(const std::vector<int>& tables);
  TableWebWriter& Query(const std::vector<FormulaId>& formulas);
  TableWebWriter& Compile(FormulaId formula);
  TableWebWriter& Edit(FormulaId formula, const std::vector<Term>& terms, bool broken = false);
  TableWebWriter& Clock();
  TableWebWriter& CompileAll();
  TableWebWriter& Bind(const std::vector<FormulaId>& formulas);
  // The requests after this one run on a host's thread.
  TableWebWriter& OnHostThread();

  Bytes bytes() const { return bytes_; }

 private:
  void Formula(const std::vector<Term>& terms, bool broken);
  void Request(RequestKind kind, int argument);
  void Formulas(RequestKind kind, const std::vector<FormulaId>& formulas);

  Bytes bytes_;
  bool on_host_thread_ = false;
};

}  // namespace dictdriver::fuzz
