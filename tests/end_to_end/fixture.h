// What the end-to-end tests share. They reach the driver through its exports alone.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/kit/data_tables.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/host_session.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver::kit {

using Lines = std::vector<std::string>;

// An initialised driver, and a folder for a dictionary and its data.
class EndToEnd : public testing::Test {
 protected:
  std::filesystem::path PathOf(const std::string& name) const { return folder_.path() / name; }

  // Writes what `dictionary_` describes so far, and answers its path.
  std::filesystem::path WriteDictionary(const std::string& name = "test.dc5") const;

  // Writes the dictionary and logs `session_` on. Throws std::runtime_error.
  void LogOn(HostProperties credentials = {});

  // Sorted, since a query promises no order. Throws std::runtime_error.
  Lines Rows(const HostQuery& query) const { return Rows(session_, query); }
  static Lines Rows(const HostSession& session, const HostQuery& query);

  // Ends the driver that `client_` keeps and starts it again, as a new process would find it: with no module
  // loaded and no temporary folder made.
  static void RestartDriver();

  // Formulas F0 to F`length` over the table "People", each adding one to the one before, which a table
  // "Chain" of the default view shows to it.
  void AddChainOfFormulas(int length);

  // A table "People" with the ids 1 and 2, named Ada and Bo.
  static DataTable People();
  // A table "Numbers" whose row n has Id n and Text "row n", counting from 1.
  static DataTable Numbers(int count);

  TemporaryDirectory folder_;
  HostClient client_;
  DictionaryBuilder dictionary_;
  HostSession session_;
};

struct SourceKind {
  const char* name;
  // Puts a table where a dictionary in `folder` will find it.
  TablePlan (*store)(const std::filesystem::path& folder, const DataTable& table);
  HostProperties (*credentials)() = [] { return HostProperties(); };
  bool has_null_strings = true;
};

// Runs once for each kind of data source.
class Queries : public EndToEnd, public testing::WithParamInterface<SourceKind> {
 protected:
  // Stores the table, and adds it to the dictionary.
  TablePlan Add(const DataTable& table);

  void LogOn() { EndToEnd::LogOn(GetParam().credentials()); }
};

inline void PrintTo(const SourceKind& kind, std::ostream* stream) { *stream << kind.name; }

}  // namespace dictdriver::kit
