/*
 * Controls the PostgreSQL test server by running a script with its state folder as the first
 * argument, and stores tables there through generated SQL. Each action that needs the server goes
 * through one function, which turns a failed command into an exception; passwords are read
 * straight from files in the state folder.
 */
#include "tests/end_to_end/server/postgres.h"

#include <cstdlib>
#include <stdexcept>

#include "tests/end_to_end/command.h"

namespace dictdriver::kit::postgres {
namespace {

// An initializer, so that ODBC finds the tests' own data sources from the start. Control refuses
// to work if this failed.
const bool kUsesOwnDataSources = setenv("ODBCINI", POSTGRES_STATE "/odbc.ini", 1) == 0;

void Control(Lines arguments) {
  if (!kUsesOwnDataSources || !std::filesystem::exists(POSTGRES_STATE)) {
    throw std::runtime_error("no server is running: let ctest run these tests");
  }
  arguments.insert(arguments.begin(), {POSTGRES_SCRIPT, POSTGRES_STATE});
  const CommandResult result = RunCommand(arguments);
  if (result.exit_status != 0) throw std::runtime_error(result.errors);
}

}  // namespace

std::string PasswordOf(const std::string& source) {
  return ReadTextFile(POSTGRES_STATE "/" + source + ".password");
}

void Execute(const std::string& source, const std::string& script) {
  // The folder must live until the script has run, as it holds the file.
  const TemporaryDirectory folder;
  Control({"run", source, ToUtf8(folder.Write(u"script.sql", AsBytes(script)))});
}

TablePlan Store(const std::string& source, const DataTable& table) {
  Execute(source, TableScript(table, SqlFlavour::kPostgres));
  return {table.name, OnServer(u"lgodbc", FromUtf8(source), u""), table.columns};
}

Outage::Outage() { Control({"halt"}); }

// An exception leaving a destructor would end the process, so a failed restart is recorded as a
// test failure instead.
Outage::~Outage() { EXPECT_NO_THROW(Control({"resume"})); }

}  // namespace dictdriver::kit::postgres
