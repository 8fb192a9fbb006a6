/*
 * Gives tests an opened dictionary of a small shop, stored on disk as a real file. SetUp() takes
 * the plan from Shop(), and Open() writes its bytes to the temporary directory and opens that
 * path. View() and Field() then reach into the result. A test can also hand Open() a plan of its
 * own to get another dictionary beside the first.
 */
#pragma once

#include <gtest/gtest.h>

#include "dictionary/model/open_dictionaries.h"
#include "dictionary/model/view.h"
#include "tests/kit/dictionary_builder.h"
#include "tests/kit/temporary_directory.h"

namespace dictdriver {

// Customers lead to orders, and those to items; nothing leads to the notes.
class ShopTest : public testing::Test {
 protected:
  static kit::DictionaryBuilder Shop() {
    const auto number = [](const char16_t* name) { return kit::ColumnPlan{name, DB_TYPE_UINT8}; };
    return kit::DictionaryBuilder()
        .AddTable({u"Customers",
                   kit::InFile(u"/data/customers.dbf"),
                   {number(u"Id"), number(u"Age")},
                   {{{u"Id"}}, {{u"Age"}}, {{u"Age", u"Id"}}}})
        .AddTable({u"Orders", kit::InFile(u"/data/orders.dbf"), {number(u"Id"), number(u"Customer")}})
        .AddTable({u"Items", kit::InFile(u"/data/items.dbf"), {number(u"Order"), number(u"Price")}})
        .AddTable({u"Notes", kit::InFile(u"/data/notes.dbf"), {number(u"Code")}})
        .AddLink({u"Customers", {u"Id"}, u"Orders", {u"Customer"}})
        .AddLink({u"Orders", {u"Id"}, u"Items", {u"Order"}})
        .AddFormula({u"Twice", u"{Items.Price} * 2"})
        .AddFormula({u"Seven", u"7"});
  }

  RefPtr<Dictionary> Open(const kit::DictionaryBuilder& builder) {
    // The counter goes up before the write, so the files are 1.dc5, 2.dc5 and so on, and a later
    // dictionary does not overwrite an earlier one.
    return OpenDictionaryByPath(folder_.Write(IntegerText(++opened_) + u".dc5", builder.ToBytes()), u"en");
  }
  void SetUp() override { ASSERT_TRUE(dictionary_ = Open(Shop())); }

  DictionaryView& View() { return *dictionary_->GetView(0); }
  DictionaryField& Field(TextView name) { return *View().FindFieldByQualifiedName(name); }

  kit::TemporaryDirectory folder_;
  RefPtr<Dictionary> dictionary_;

 private:
  int opened_ = 0;
};

}  // namespace dictdriver
