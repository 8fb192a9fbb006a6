/*
 * Gives the fuzzers a driver set up once for the process, a dictionary to start from, and a walk
 * through a session. Explore reads the catalogue of a logged-on session, turns its lines into
 * field names and opens one query over them all. ExploreRestored takes the same walk in a session
 * logged on from saved data alone.
 */
#include "fuzz/exploring.h"

#include <stdexcept>
#include <string>

#include "fuzz/fuzz_target.h"
#include "platform/folders.h"
#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tests/kit/dictionary_builder.h"

namespace dictdriver::fuzz {
namespace {

// Beside the driver. Held empty in memory, so that each logon finds no user functions without asking the
// disk.
constexpr TextView kUserFunctionFolder = u"userfunctions";

// From a line of the catalogue, "Table.Field type size".
std::string FieldNameIn(const std::string& line) {
  // The last two spaces are sought from the end, so a name with spaces stays whole: "Order
  // Lines.Id 3 4" gives "Order Lines.Id".
  return line.substr(0, line.rfind(' ', line.rfind(' ') - 1));
}

}  // namespace

// The members are made in the order of their declaration, and this depends on it: files_ needs the
// path in temporary_folder_, and both come after the process is prepared.
DriverSurroundings::DriverSurroundings()
    : prepared_(PrepareProcess(
          {u"implode.dll", u"zendrix.dll", u"morlane.dll", u"queryengine.dll", u"dictdriver_res_en.dll"})),
      temporary_folder_(platform::TemporaryFolder()),
      files_({kDictionaryFolder, temporary_folder_,
              platform::JoinPath(platform::DriverFolder(), kUserFunctionFolder)}),
      client_(DB_LOCATION_UNATTENDED) {
  settings_.Set(platform::kSystemSection, u"ExpansionLimit", IntegerText(kExpansionLimitMiB));
}

void DriverSurroundings::Prepare() {
  [[maybe_unused]] static const DriverSurroundings* const surroundings = new DriverSurroundings;
}

kit::DictionaryRows RichDictionary() {
  const std::vector<kit::ColumnPlan> columns = {{u"Id", DB_TYPE_INT32},
                                                {u"Name", DB_TYPE_STRING, 20, u"Help"}};
  // Kept by name because the view Main shows this same plan whole.
  const kit::TablePlan orders{u"O", kit::InEmbeddedDatabase(u"shop.sqlite"), columns};
  return kit::DictionaryBuilder()
      .AddTable(orders)
      .AddTable({u"F", kit::InFile(u"D:\\data\\f.dbf"), columns, {{{u"Id", u"Name"}}}})
      .AddTable({u"D", kit::AtDictionaryLocation(u"d.ddf"), {{u"Memo", DB_TYPE_LONG_STRING, 4}}})
      .AddTable({u"R", kit::AtDirectoryLocation(u"r.dir"), columns})
      .AddLink({u"O", {u"Id", u"Name"}, u"F", {u"Id", u"Name"}, kit::LinkJoin::kLeftOuter})
      .AddLink({u"F", {u"Id"}, u"R", {u"Id"}})
      .AddFormula({u"Twice", u"{O.Id} * 2"})
      .AddFormula({u"Label", u"{F.Name} + ToText({C.Twice})", u"Shown"})
      .AddToDefaultView({u"C", u"", {{u"Twice", u"@Twice"}}})
      .AddView({u"Main",
                {kit::ShowWhole(orders),
                 {u"Mixed", u"", {{u"Label", u"@Label"}, {u"Memo", u"D.Memo"}}},
                 {u"Whole", u"R"}},
                {{u"Query", u"q.txt"}},
                {{u"Logo", u"logo.bmp"}}})
      .AddView({u"Other", {{u"Files", u"F", {{u"Name"}}}}})
      .AddSecurityEntry({.type = 1, .formula_name = u"Rule", .formula_text = u"True"})
      .Rows();
}

bool Explore(const kit::HostSession& session) {
  // Without a handle there is no session to ask, which counts as an answer and not as an error.
  if (!session.handle()) return false;
  try {
    const std::vector<std::string> catalogue = session.Catalogue();
    kit::HostQuery query;
    for (const std::string& line : catalogue) query.fields.push_back(FieldNameIn(line));
    session.Open(query);
    // Reached only if the query opened too: a std::runtime_error from either call answers false,
    // while other exceptions go on to the caller.
    return !catalogue.empty();
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool ExploreRestored(const Bytes& logon_data) {
  kit::HostSession session;
  session.LogOn({}, logon_data);
  return Explore(session);
}

}  // namespace dictdriver::fuzz
