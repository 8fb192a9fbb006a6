/*
 * Plays a host that logs on, reads the catalogue and runs a query, and compares what it gets with
 * fixed texts. MainRoad builds the data files and the dictionary once; each journey then
 * initialises the driver, makes one or two visits and terminates it. Each visit has its own logon
 * handle. Calls into the driver go through one function that marks the thread as inside it, which
 * is how fault hooks tell the driver's work from the host's.
 */
#include "tests/robustness/main_road.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>

#include "tests/kit/data_tables.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/host_session.h"

namespace dictdriver::kit {
namespace {

namespace fs = std::filesystem;

constexpr char kDictionary[] = "shop.dc5";
constexpr char kHiddenDictionary[] = "hidden";

// Each entry is a field's name and its valueType, table by table, with the formulas last. Total
// has the type of Price, and Label that of Name.
constexpr char kCatalogue[] = "Id:4 Region:4 Price:6 Id:4 Name:11 Total:6 Label:11 ";
// Order 1 is filtered out. Order 2 gives 2 * 2.5 = 5, and order 4 gives 4 * 0.25 = 1. Order 3
// points to region 7, which does not exist, and has no price, so the outer join keeps it with
// nulls.
constexpr char kRows[] = "3 rows: 2|South|5|SOUTH 2|; 3|null|null|null|; 4|North|1|NORTH 4|; ";

// One flag for each thread, so a call on one thread does not mark the work of another as the
// driver's.
thread_local bool inside_driver = false;

// One logon handle of a host that expects any call to fail. Each step answers nothing when one does.
class WaryHost {
 public:
  explicit WaryHost(const Exports& driver) : driver_(driver) {}
  // Runs after a failed logon too, when the handle may still be null.
  ~WaryHost() { Call(driver_.DbLogoffServer, handle_, 0); }

  template <typename Function, typename... Arguments>
  static DbStatus Call(Function* function, Arguments... arguments) {
    // The arguments are built before the flag goes up, and results are handled after it comes
    // down, so the host's own allocations do not count as the driver's.
    inside_driver = true;
    const DbStatus status = function(arguments...);
    inside_driver = false;
    return status;
  }

  // Answers the logon data.
  std::optional<Bytes> LogOn(const HostProperties& properties, const Bytes& logon_data) {
    DbLogonInfo* reply = nullptr;
    const bool ok = Try(driver_.DbLogonServer, records_.LogonInfo(properties, logon_data), &reply, 0, nullptr,
                        u"en", &handle_);
    // Copied before the reply is freed, because the data belongs to the reply.
    if (reply && reply->logonData) saved_.assign(reply->logonData, reply->logonData + reply->logonDataLength);
    Call(driver_.DbFreeLogonInfo, reply);
    return ok ? std::optional(saved_) : std::nullopt;
  }

  std::optional<std::string> ReadCatalogue() {
    DbTableInfo** tables = nullptr;
    uint32_t table_count = 0;
    bool ok = Try(driver_.DbFetchTableList, handle_, 0, 0, 0, &tables, &table_count);
    std::string text;
    for (const DbTableInfo* table : std::span(tables, table_count)) {
      DbFieldInfo** fields = nullptr;
      uint32_t count = 0;
      // After a failure the loop goes on without fetching. Later tables then keep a null list and
      // a count of 0, and the free below is called with those.
      ok = ok && Try(driver_.DbFetchTableFields, handle_, table, 0, 0, 0, &count, &fields);
      for (const DbFieldInfo* field : std::span(fields, count)) {
        text += ToUtf8(field->name) + ":" + std::to_string(field->valueType) + " ";
      }
      Call(driver_.DbFreeFieldList, count, fields);
    }
    Call(driver_.DbFreeTableList, &table_count, tables);
    return ok ? std::optional(text) : std::nullopt;
  }

  std::optional<std::string> RunQuery() {
    // From 2 inclusive with no upper bound, which leaves orders 2, 3 and 4.
    const HostValue from_two = HostValue::Range(HostValue::Integer(2), true, {}, false);
    const DbQueryDefinition* query =
        records_.Query({{"Orders.Id", "Regions.Name", "Computed.Total", "Computed.Label"},
                        HostCondition::Leaf("Orders.Id", DB_COMPARE_IN_RANGE, HostValue::List({from_two}))});
    DbRowset* rowset = nullptr;
    // The bindings start as null, so after an early failure the loop that frees them passes null
    // for each one not yet bound.
    std::vector<DbFieldBinding*> bindings(query->fieldCount);
    bool ok = Try(driver_.DbBuildCommand, handle_, query, 0, 0, 0) &&
              Try(driver_.DbExecuteQuery, handle_, 0, query, 0, 0, 0, &rowset, 0);
    for (uint32_t i = 0; ok && i < bindings.size(); ++i) {
      // Positions count from 1.
      const DbColumnRef column{sizeof column, DB_COLUMN_BY_POSITION, i + 1};
      ok = Try(driver_.DbBindToField, rowset, &column, &bindings[i]);
    }
    std::optional<std::string> text = ok ? ReadRows(rowset, bindings) : std::nullopt;
    // The bindings are freed while their rowset is still open, and both are released whether or
    // not the query worked.
    for (DbFieldBinding* binding : bindings) Call(driver_.DbFreeFieldBinding, binding);
    Call(driver_.DbCloseRowset, rowset, 0);
    return text;
  }

 private:
  // Appends the address of the error list as the last argument, so it fits only exports that end
  // in one. The list is freed after success as well.
  template <typename Function, typename... Arguments>
  bool Try(Function* function, Arguments... arguments) {
    DbErrorInfo* errors = nullptr;
    const DbStatus status = Call(function, arguments..., &errors);
    Call(driver_.DbFreeErrorInfo, errors);
    return status == DB_OK;
  }

  std::optional<std::string> ReadRows(DbRowset* rowset, std::span<DbFieldBinding*> bindings) {
    std::vector<std::string> rows;
    DbStatus status = Call(driver_.DbReadRecord, rowset, DB_MOVE_FIRST, 0, this, 0);
    for (; status == DB_OK; status = Call(driver_.DbReadRecord, rowset, DB_MOVE_NEXT, 0, this, 0)) {
      std::string& row = rows.emplace_back();
      for (DbFieldBinding* binding : bindings) {
        Variant value;
        if (!Try(driver_.DbReadVariantColumnValue, rowset, binding, DB_TYPE_NONE, 0, &value)) return {};
        row += Show(value) + "|";
      }
    }
    uint32_t count = 0;
    // Only DB_NO_MORE_RECORDS means that the rows are complete. With any other status the rows
    // read so far are dropped, not passed off as the result.
    if (status != DB_NO_MORE_RECORDS || !Try(driver_.DbGetNRecords, rowset, 0, &count)) return {};
    // The query asks for no order, so the rows are sorted as text before they are compared.
    std::sort(rows.begin(), rows.end());
    std::string text = std::to_string(count) + " rows: ";
    for (const std::string& row : rows) text += row + "; ";
    return text;
  }

  const Exports& driver_;
  HostRecords records_;
  LogonHandle* handle_ = nullptr;
  Bytes saved_;
};

// Adds at most one failure for a step, however the second try ends. If that fails too, the empty
// result goes back to the caller.
template <typename Step>
auto Twice(Journey& journey, Step step) {
  auto result = step();
  if (result) return result;
  ++journey.failures;
  return step();
}

void Compare(Journey& journey, const std::optional<std::string>& result, const char* expected) {
  // An empty result is no wrong answer: Twice has already counted its failure.
  if (result && *result != expected) journey.wrong.push_back(*result);
}

std::optional<Bytes> Visit(Journey& journey, const Exports& driver, const HostProperties& properties,
                           const Bytes& logon_data) {
  WaryHost host(driver);
  std::optional<Bytes> saved = Twice(journey, [&] { return host.LogOn(properties, logon_data); });
  // Without a logon there is no handle to read with, so the visit ends here. The catalogue and the
  // query do not depend on each other, and the second runs even if the first failed.
  if (!saved) return saved;
  Compare(journey, Twice(journey, [&] { return host.ReadCatalogue(); }), kCatalogue);
  Compare(journey, Twice(journey, [&] { return host.RunQuery(); }), kRows);
  return saved;
}

}  // namespace

bool IsInsideDriver() { return inside_driver; }

MainRoad::MainRoad() {
  const DataTable orders{u"Orders",
                         {{u"Id", DB_TYPE_INT32}, {u"Region", DB_TYPE_INT32}, {u"Price", DB_TYPE_NUMBER}},
                         {{"1", "1", "9"}, {"2", "2", "2.5"}, {"3", "7", kNull}, {"4", "1", "0.25"}}};
  const DataTable regions{
      u"Regions", {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 20}}, {{"1", "North"}, {"2", "South"}}};
  DictionaryBuilder()
      .AddTable(WriteSqliteTable(folder_.path() / "shop.sqlite", orders))
      .AddTable(WriteDbaseTable(folder_.path() / "regions.dbf", regions))
      .AddLink({u"Orders", {u"Region"}, u"Regions", {u"Id"}, LinkJoin::kLeftOuter})
      .AddFormula({u"Total", u"{Orders.Id} * {Orders.Price}"})
      .AddFormula({u"Label", u"UpperCase({Regions.Name}) + ' ' + ToText({Orders.Id}, 0)"})
      .WriteTo(folder_.path() / kDictionary);
  // The driver's temporary files now land in this folder, where Litter can find them.
  setenv("TMPDIR", folder_.path().c_str(), /*overwrite=*/1);
  // Taken after the last file is written, since whatever appears later counts as litter.
  own_files_ = folder_.Contents();
}

// The folder's path can still be used here, because members are destroyed after this body.
MainRoad::~MainRoad() { setenv("TMPDIR", folder_.path().parent_path().c_str(), /*overwrite=*/1); }

Journey MainRoad::Travel(const Exports& driver, Route route) const {
  const fs::path dictionary = folder_.path() / kDictionary;
  Journey journey;
  WaryHost::Call(driver.DbInitialize, nullptr, 0, 0);
  // The host, and with it the logon, is gone when Visit returns; only the copied logon data lives
  // on.
  const std::optional<Bytes> saved = Visit(journey, driver, {DictionaryAt(dictionary)}, {});
  if (saved && route == Route::kAlsoFromCache) {
    // With the file renamed, a second visit that succeeds must have taken the dictionary from the
    // logon data. The name has to be restored before the next journey, which opens the file again.
    fs::rename(dictionary, folder_.path() / kHiddenDictionary);
    Visit(journey, driver, {{DB_PROPERTY_USE_CACHED_DICTIONARY, HostValue::Boolean(true)}}, *saved);
    fs::rename(folder_.path() / kHiddenDictionary, dictionary);
  }
  WaryHost::Call(driver.DbTerminate, 0, 0);
  return journey;
}

std::vector<std::string> MainRoad::Litter() const {
  std::vector<std::string> files = folder_.Contents();
  // The binary search relies on Contents giving the names in sorted order.
  std::erase_if(files, [&](const std::string& file) {
    return std::binary_search(own_files_.begin(), own_files_.end(), file);
  });
  return files;
}

// The count includes the descriptor that the iterator itself holds open, so it is meant for
// comparing with another such count.
size_t CountOpenDescriptors() { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); }

}  // namespace dictdriver::kit
