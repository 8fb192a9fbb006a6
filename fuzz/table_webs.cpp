/*
 * Turns fuzzer bytes into a web of tables and requests, and writes bytes that decode to a chosen
 * web. `Reader` moves one cursor over the input, so the order of its reads is the format, and
 * `TableWebWriter` must push its bytes in that same order. `ReadTableWeb` decodes the tables
 * first, since requests pick from the formulas already read. `Builder` makes a dictionary of those
 * formulas. Remainders bring each byte into range, so no input is rejected.
 */
#include "fuzz/table_webs.h"

#include <string>

namespace dictdriver::fuzz {
namespace {

const kit::TablePlan kSource{
    u"A", kit::InFile(u"A.dbf"), {{u"x", DB_TYPE_INT32}, {u"s", DB_TYPE_STRING, 10}}};

CString TableName(int table) { return u"T" + IntegerText(table); }

CString Reference(FormulaId formula) {
  return u'{' + TableName(formula.table) + u".F" + IntegerText(formula.formula) + u'}';
}

class Reader {
 public:
  explicit Reader(ByteView input) : input_(input) {}

  bool AtEnd() const { return next_ >= input_.size(); }
  uint8_t Byte() { return AtEnd() ? 0 : input_[next_++]; }
  // `bound` must be above zero, so the sizes passed here have to come from lists that are not
  // empty.
  int Below(int bound) { return Byte() % bound; }

  // The formula of each term refers to a table, and may not be there; a reference to it is an unknown name.
  CString Formula(int tables) {
    // 22 gives 1 + 22 % 3 = 2 terms, and 22 / 3 = 7 marks the text as broken.
    const int head = Byte();
    const int terms = 1 + head % kMostTerms;
    const bool broken = head / kMostTerms % 8 == 7;
    CString text;
    for (int i = 0; i < terms; ++i) {
      // Each term takes two bytes, even of a kind that names no formula. 16 is kReference with
      // formula 2, which a table of one formula lacks.
      const int kind = Byte();
      const FormulaId named{Below(tables), kind / kTermKinds % kMostFormulas};
      if (i > 0) text += u" + ";
      text += Term(static_cast<TermKind>(kind % kTermKinds), named);
    }
    return broken ? text + u" +" : text;
  }

  // Picks a formula that exists, unlike a term: the second bound is the size of the chosen table's
  // own list.
  FormulaId Formula(const std::vector<std::vector<CString>>& formulas) {
    const int table = Below(static_cast<int>(formulas.size()));
    return {table, Below(static_cast<int>(formulas[table].size()))};
  }

 private:
  static CString Term(TermKind kind, FormulaId named) {
    switch (kind) {
      case TermKind::kReference: return Reference(named);
      case TermKind::kField: return u"{A.x}";
      case TermKind::kText: return u"{A.s}";
      case TermKind::kUnknown: return u"{A.none}";
      case TermKind::kHour: return u"Hour(CurrentTime)";
      case TermKind::kNumber: return u"1";
      case TermKind::kNested:
        return u"(if " + Reference(named) + u" > 0 then " + Reference(named) + u" else 2)";
      case TermKind::kTableUnknown: return u'{' + TableName(named.table) + u".none}";
    }
    return {};
  }

  ByteView input_;
  size_t next_ = 0;
};

}  // namespace

TableWeb ReadTableWeb(ByteView input) {
  Reader reader(input);
  TableWeb web;
  // 38 gives 40 tables, and 39 wraps to 2. Empty input gives two tables of one formula each, both
  // "{T0.F0}", so that T0's refers to itself.
  const int tables = 2 + reader.Below(kMostTables - 1);
  web.formulas.resize(tables);
  for (auto& formulas : web.formulas) {
    formulas.resize(1 + reader.Below(kMostFormulas));
    for (CString& text : formulas) text = reader.Formula(tables);
  }
  const int shown_tables = tables + 1;  // with "A"
  // Missing bytes can fill out the last request but never start one.
  while (!reader.AtEnd() && web.requests.size() < kMostRequests) {
    // 106 is 2 + 8 · 5 + 64: kQuery with count 6 on a host's thread. Kinds that take no list
    // ignore the count.
    const int head = reader.Byte();
    Request& request = web.requests.emplace_back();
    request.kind = static_cast<RequestKind>(head % kRequestKinds);
    const int count = 1 + head / kRequestKinds % 8;
    request.on_host_thread = head / (8 * kRequestKinds) % 2 == 1;
    switch (request.kind) {
      case RequestKind::kCatalogue: request.tables.push_back(reader.Below(shown_tables)); break;
      case RequestKind::kLogon:
        for (int i = 0; i < count; ++i) request.tables.push_back(reader.Below(shown_tables));
        break;
      case RequestKind::kQuery:
      case RequestKind::kBind:
        for (int i = 0; i < count; ++i) request.formulas.push_back(reader.Formula(web.formulas));
        break;
      case RequestKind::kCompile: request.formulas.push_back(reader.Formula(web.formulas)); break;
      case RequestKind::kEdit:
        request.formulas.push_back(reader.Formula(web.formulas));
        request.text = reader.Formula(tables);
        break;
      case RequestKind::kClock:
      case RequestKind::kCompileAll: break;
    }
  }
  return web;
}

kit::DictionaryBuilder TableWeb::Builder() const {
  kit::DictionaryBuilder builder;
  builder.AddTable(kSource);
  // "A" comes first, which makes it number 0 in the requests and puts Ti at i + 1.
  kit::ViewPlan shown{u"Main", {kit::ShowWhole(kSource)}};
  for (int table = 0; table < static_cast<int>(formulas.size()); ++table) {
    kit::ViewTablePlan plan{TableName(table), kSource.name, {}};
    for (int formula = 0; formula < static_cast<int>(formulas[table].size()); ++formula) {
      const CString name = FormulaName({table, formula});
      builder.AddFormula({name, formulas[table][formula]});
      // A term's "{T3.F1}" names the field F1 of T3, which stands for the dictionary's formula
      // "F3_1".
      plan.fields.push_back({u"F" + IntegerText(formula), u'@' + name});
    }
    builder.AddToDefaultView(plan);
    shown.tables.push_back(plan);
  }
  return builder.AddView(shown);
}

CString FormulaName(FormulaId formula) {
  return u"F" + IntegerText(formula.table) + u'_' + IntegerText(formula.formula);
}

std::string Describe(const Request& request) {
  // Indexed by the value of RequestKind, so the order must follow the enumeration's.
  static constexpr const char* kNames[kRequestKinds] = {"catalogue", "logon", "query",       "compile",
                                                        "edit",      "clock", "compile all", "bind"};
  std::string line = kNames[static_cast<int>(request.kind)];
  // Numbers within "Main", so 3 stands for T2.
  for (const int table : request.tables) line += " " + std::to_string(table);
  for (const FormulaId formula : request.formulas) line += " " + ToUtf8(FormulaName(formula));
  if (request.kind == RequestKind::kEdit) line += " := " + ToUtf8(request.text);
  if (request.on_host_thread) line += ", on a host's thread";
  return line;
}

// Call it once for each table announced to the constructor, before any request, as nothing in the
// bytes separates the two. It takes one to three formulas; those beyond the end of `broken` count
// as unbroken.
TableWebWriter& TableWebWriter::Table(const std::vector<std::vector<Term>>& formulas,
                                      const std::vector<bool>& broken) {
  bytes_.push_back(static_cast<uint8_t>(formulas.size() - 1));
  for (size_t i = 0; i < formulas.size(); ++i) Formula(formulas[i], i < broken.size() && broken[i]);
  return *this;
}

TableWebWriter& TableWebWriter::Catalogue(int table) {
  Request(RequestKind::kCatalogue, 0);
  bytes_.push_back(static_cast<uint8_t>(table));
  return *this;
}

// Takes one to eight tables, since the header byte holds the count less one as 0 to 7.
TableWebWriter& TableWebWriter::Logon(const std::vector<int>& tables) {
  Request(RequestKind::kLogon, static_cast<int>(tables.size()) - 1);
  for (const int table : tables) bytes_.push_back(static_cast<uint8_t>(table));
  return *this;
}

TableWebWriter& TableWebWriter::Query(const std::vector<FormulaId>& formulas) {
  Formulas(RequestKind::kQuery, formulas);
  return *this;
}

TableWebWriter& TableWebWriter::Bind(const std::vector<FormulaId>& formulas) {
  Formulas(RequestKind::kBind, formulas);
  return *this;
}

TableWebWriter& TableWebWriter::Compile(FormulaId formula) {
  Request(RequestKind::kCompile, 0);
  bytes_.push_back(static_cast<uint8_t>(formula.table));
  bytes_.push_back(static_cast<uint8_t>(formula.formula));
  return *this;
}

TableWebWriter& TableWebWriter::Edit(FormulaId formula, const std::vector<Term>& terms, bool broken) {
  Request(RequestKind::kEdit, 0);
  bytes_.push_back(static_cast<uint8_t>(formula.table));
  bytes_.push_back(static_cast<uint8_t>(formula.formula));
  Formula(terms, broken);
  return *this;
}

TableWebWriter& TableWebWriter::Clock() {
  Request(RequestKind::kClock, 0);
  return *this;
}

TableWebWriter& TableWebWriter::CompileAll() {
  Request(RequestKind::kCompileAll, 0);
  return *this;
}

void TableWebWriter::Formula(const std::vector<Term>& terms, bool broken) {
  // 21 is a multiple of kMostTerms, so the remainder that gives the term count stays the same
  // while the quotient becomes 7.
  bytes_.push_back(static_cast<uint8_t>(terms.size() - 1 + (broken ? 7 * kMostTerms : 0)));
  for (const Term& term : terms) {
    bytes_.push_back(static_cast<uint8_t>(static_cast<int>(term.kind) + kTermKinds * term.formula.formula));
    bytes_.push_back(static_cast<uint8_t>(term.formula.table));
  }
}

void TableWebWriter::Formulas(RequestKind kind, const std::vector<FormulaId>& formulas) {
  Request(kind, static_cast<int>(formulas.size()) - 1);
  for (const FormulaId formula : formulas) {
    bytes_.push_back(static_cast<uint8_t>(formula.table));
    bytes_.push_back(static_cast<uint8_t>(formula.formula));
  }
}

// Nothing clears the flag, so requests for the main thread have to be written first.
TableWebWriter& TableWebWriter::OnHostThread() {
  on_host_thread_ = true;
  return *this;
}

// `argument` must stay within 0 to 7: 8 would add 64, which marks a host's thread. The largest
// byte is 7 + 56 + 64 = 127.
void TableWebWriter::Request(RequestKind kind, int argument) {
  const int thread = on_host_thread_ ? 8 * kRequestKinds : 0;
  bytes_.push_back(static_cast<uint8_t>(static_cast<int>(kind) + kRequestKinds * argument + thread));
}

}  // namespace dictdriver::fuzz
