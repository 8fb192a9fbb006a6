/*
 * Carries out the steps that the end-to-end tests share. Tables and formulas gather in
 * dictionary_, and LogOn writes them to a file and opens that file, so whatever is added later
 * needs another write and logon.
 */
#include "tests/end_to_end/fixture.h"

#include <algorithm>

namespace dictdriver::kit {

std::filesystem::path EndToEnd::WriteDictionary(const std::string& name) const {
  std::filesystem::path path = PathOf(name);
  // A name may hold folders that do not exist yet.
  create_directories(path.parent_path());
  dictionary_.WriteTo(path);
  return path;
}

void EndToEnd::LogOn(HostProperties credentials) {
  credentials.push_back(DictionaryAt(WriteDictionary()));
  Require(session_.LogOn(credentials));
}

Lines EndToEnd::Rows(const HostSession& session, const HostQuery& query) {
  Lines rows = session.Open(query).Rows();
  std::sort(rows.begin(), rows.end());
  return rows;
}

void EndToEnd::RestartDriver() {
  Driver().DbTerminate(0, 0);
  // The size tells the driver how long the record is; the other members are zero.
  const DbInitInfo info{.size = sizeof info};
  Driver().DbInitialize(&info, 0, 0);
}

void EndToEnd::AddChainOfFormulas(int length) {
  ViewTablePlan chain{u"Chain", u"People", {}};
  dictionary_.AddFormula({u"F0", u"{People.Id}"});
  // Round i adds formula Fi and shows F(i-1) in Chain, where Fi looks for it. For a length of 2,
  // Chain holds F0 and F1, and F2 comes to Id + 2 without being in Chain itself.
  for (int i = 1; i <= length; ++i) {
    dictionary_.AddFormula({u"F" + IntegerText(i), u"{Chain.F" + IntegerText(i - 1) + u"} + 1"});
    chain.fields.push_back({u"F" + IntegerText(i - 1), u"@F" + IntegerText(i - 1)});
  }
  dictionary_.AddToDefaultView(chain);
}

DataTable EndToEnd::People() {
  return {u"People", {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 10}}, {{"1", "Ada"}, {"2", "Bo"}}};
}

DataTable EndToEnd::Numbers(int count) {
  DataTable table{u"Numbers", {{u"Id", DB_TYPE_INT32}, {u"Text", DB_TYPE_STRING, 20}}};
  for (int n = 1; n <= count; ++n) table.rows.push_back({std::to_string(n), "row " + std::to_string(n)});
  return table;
}

TablePlan Queries::Add(const DataTable& table) {
  TablePlan plan = GetParam().store(folder_.path(), table);
  dictionary_.AddTable(plan);
  return plan;
}

}  // namespace dictdriver::kit
