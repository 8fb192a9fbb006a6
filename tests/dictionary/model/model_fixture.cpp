/*
 * Sets up the model around each test, keeps the dictionaries a test loads, and turns a view into
 * lines of text that tests compare. Open writes an image to a numbered file and opens it by path;
 * Keep holds the result until the test ends; Save and Restore take a model through memory. Outline
 * asks tables and links for their parts, which makes them load, and so works as a check of lazy
 * loading too.
 */
#include "tests/dictionary/model/model_fixture.h"

#include <stdexcept>
#include <utility>

#include "dictionary/model/process_settings.h"
#include "formula/runtime/user_functions/manager.h"
#include "tolib/file_record_stream.h"
#include "tolib/memory_record_stream.h"
#include "tolib/resource_strings.h"

namespace dictdriver {
namespace {

CString OutlineOf(DictionaryTable& table) {
  CString line = table.GetName() + u':';
  const OwnedList<DictionaryField>* fields = table.GetFieldList();
  if (!fields) return line + u" cannot be opened";
  for (const auto& field : *fields) {
    const DictionaryFormulaField* formula = AsFormulaField(field.get());
    const DictionaryFormulaField* column = formula ? formula->FindColumn() : nullptr;
    // A formula field shows @ and its column's name, and other fields show the name of their
    // source. A formula field whose column is not found falls back to the source name as well.
    line += u' ' + field->GetName() + u'=' + (column ? u'@' + column->GetName() : field->DupSourceName());
  }
  return line;
}

CString OutlineOf(DictionaryLink& link) {
  CString line = link.GetName() + u':';
  // The link has to stay open while its fields and indexes are read, so the guard lives to the end
  // of the function.
  const ScopedOpen open(link);
  if (!open) return line + u" cannot be opened";
  for (const DictionaryField* field : link.GetFromFieldList()) line += u' ' + field->GetName();
  line += u" [" + IntegerText(link.GetJoinType()) + u']';
  for (const PhysDbIndex* index : link.GetToIndexList()) line += u' ' + index->GetKeyExpression();
  return line;
}

CString OutlineOf(const DictionaryDocument& document) {
  return document.GetName() + u" at " + document.GetLocation().GetFullPath();
}

}  // namespace

ModelTest::ModelTest() {
  ResourceStringManager::Instance().Initialize();
  InitOpenDictionaryList();
}

ModelTest::~ModelTest() {
  // The kept references go first: the two checks below expect that no dictionary is open and that
  // no temporary file is in use. The shared lists and managers are ended after that, and the
  // process settings return to their defaults for the next test.
  kept_.clear();
  EXPECT_EQ(GetOpenDictionaryCount(), 0u);
  EXPECT_THAT(kit::TemporaryFilesInUse(), testing::IsEmpty());
  TermOpenDictionaryList();
  UFDeleteManager();
  ResourceStringManager::Instance().UnloadAll();
  SetProcessSettings({});
}

RefPtr<Dictionary> ModelTest::Open(const kit::ContainerImage& image) {
  // The files are 1.dc5, 2.dc5 and so on. Under one repeated name a dictionary that is still open
  // could be shared instead of loaded.
  return OpenDictionaryByPath(folder_.Write(IntegerText(++file_count_) + u".dc5", image.ToBytes()), u"en");
}

Dictionary& ModelTest::Keep(RefPtr<Dictionary> dictionary) {
  if (!dictionary) throw std::runtime_error("the dictionary does not open");
  // The reference is to the dictionary, not to the vector's element, so it stays valid when the
  // vector grows.
  return *kept_.emplace_back(std::move(dictionary));
}

std::optional<Bytes> ModelTest::Save(Dictionary& dictionary) {
  CSBufferRecordStream stream;
  if (!dictionary.WriteToStream(stream)) return std::nullopt;
  return stream.TakeBytes();
}

RefPtr<Dictionary> ModelTest::Restore(const Bytes& saved) {
  CSMemoryRecordStream stream(saved);
  // The name given here is the same for every copy, so sharing is turned off: each restore must
  // build a model from its own bytes.
  return OpenDictionaryFromStream(stream, u"en", u"saved.dc5", DictionarySharing::kAlwaysNew);
}

kit::DictionaryBuilder Shop() {
  const kit::SourcePlan server = kit::OnServer(u"lgodbc", u"main", u"shop");
  return kit::DictionaryBuilder()
      .AddTable({u"Orders",
                 server,
                 {{u"Id", DB_TYPE_INT32}, {u"Customer", DB_TYPE_INT32}, {u"Amount", DB_TYPE_NUMBER}}})
      .AddTable({u"Customers", server, {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 10, u"In full"}}})
      .AddLink({u"Orders", {u"Customer"}, u"Customers", {u"Id"}, kit::LinkJoin::kLeftOuter});
}

// The default view belongs to the view binding and is not among the views that GetView(i) counts.
DictionaryView& DefaultView(Dictionary& dictionary) { return dictionary.GetViewBinding().GetView(); }

DictionaryFormulaField& Column(Dictionary& dictionary, TextView name) {
  DictionaryFormulaField* column = dictionary.GetViewBinding().GetFormulaFieldManager().FindColumn(name);
  if (!column) throw std::runtime_error("there is no formula " + ToUtf8(name));
  return *column;
}

std::vector<std::string> Outline(DictionaryView& view) {
  std::vector<std::string> lines;
  for (const auto& table : view.GetTableList()) lines.push_back(ToUtf8(OutlineOf(*table)));
  for (const auto& link : view.GetLinkList()) lines.push_back(ToUtf8(OutlineOf(*link)));
  for (size_t i = 0; i < view.GetQueryCount(); ++i) lines.push_back(ToUtf8(OutlineOf(*view.GetQuery(i))));
  for (size_t i = 0; i < view.GetGraphicCount(); ++i) lines.push_back(ToUtf8(OutlineOf(*view.GetGraphic(i))));
  return lines;
}

}  // namespace dictdriver
