#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/text.h"
#include "tests/kit/container_image.h"
#include "tests/kit/dictionary_plan.h"
#include "tests/kit/dictionary_rows.h"

namespace dictdriver::kit {

// Writes dictionary files. It needs the compression module, and leaves it unloaded.
//
//   const SourcePlan shop = InEmbeddedDatabase(u"shop.sqlite");
//   DictionaryBuilder()
//       .AddTable({u"Orders", shop, {{u"Id", DB_TYPE_INT32}, {u"Customer", DB_TYPE_INT32}}})
//       .AddTable({u"Customers", shop, {{u"Id", DB_TYPE_INT32}, {u"Name", DB_TYPE_STRING, 40}}})
//       .AddLink({u"Orders", {u"Customer"}, u"Customers", {u"Id"}})
//       .AddFormula({u"Twice", u"{Orders.Id} * 2"})
//       .WriteTo(folder / "shop.dc5");
//
// Unless it is given views, the dictionary has one, "Main", with every table and, in a table "Computed",
// every formula. The road is plan, rows, image, bytes; a test may step in at each stage:
//
//   DictionaryRows rows = builder.Rows();
//   rows.table_fields.pop_back();
//   ContainerImage(rows).Omit(TableId::kSecurity, TableFileKind::kIndex).WriteTo(path);
class DictionaryBuilder {
 public:
  DictionaryBuilder& SetName(TextView name, TextView help_text = {});
  DictionaryBuilder& SetVersion(DictionaryVersion version);

  DictionaryBuilder& AddTable(TablePlan table);
  DictionaryBuilder& AddLink(LinkPlan link);
  DictionaryBuilder& AddFormula(FormulaPlan formula);
  DictionaryBuilder& AddView(ViewPlan view);
  DictionaryBuilder& AddToDefaultView(ViewTablePlan table);
  // Leaves out the view "Main".
  DictionaryBuilder& OnlyDefaultView();

  DictionaryBuilder& AddSecurityEntry(SecurityRecord entry);
  // Adds the entry that marks a secured document.
  DictionaryBuilder& Secure();
  DictionaryBuilder& ShuffleRows(uint32_t seed = 1);

  DictionaryRows Rows() const;
  ContainerImage Image() const { return ContainerImage(Rows()); }
  Bytes ToBytes() const { return Image().ToBytes(); }
  void WriteTo(const std::filesystem::path& path) const { Image().WriteTo(path); }

 private:
  ViewPlan MainView() const;

  DictionaryPlan plan_;
  std::vector<SecurityRecord> security_;
  std::optional<uint32_t> shuffle_seed_;
  bool wants_main_view_ = true;
};

}  // namespace dictdriver::kit
