// What a host meets where a dictionary or its formulas would hold more than the setting ExpansionLimit
// allows.
#include "tests/end_to_end/fixture.h"
#include "tests/kit/platform_fakes.h"

namespace dictdriver::kit {
namespace {

class MemoryLimits : public EndToEnd {
 protected:
  MemoryLimits() {
    dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), People()))
        .AddTable(WriteDbaseTable(PathOf("pets.dbf"), {u"Pets", {{u"Owner", DB_TYPE_INT32}}, {{"2"}}}));
  }

  FakeSettings settings_;
};

// A table whose formula fails is loaded and let go on every request that names it, for as long as the server
// runs, and its thousandth request is answered as its first.
TEST_F(MemoryLimits, ATableThatFailsOnEveryRequestCostsNoMoreEachTime) {
  settings_.Set(u"System", u"ExpansionLimit", u"1");
  ViewTablePlan broken{u"Bad", u"People", {{u"Broken", u"@Broken"}}};
  for (int i = 0; i < 199; ++i) broken.fields.push_back({u"Id" + IntegerText(i), u"People.Id"});
  dictionary_.AddFormula({u"Broken", u"{People.Id} +"})
      .AddFormula({u"Good", u"{People.Id} * 2"})
      .OnlyDefaultView()
      .AddView({u"Main",
                {{u"People", u"People", {{u"Id"}}}, broken, {u"Sound", u"People", {{u"Good", u"@Good"}}}}});
  LogOn();

  const std::string failure =
      "Error building query\nThe table \"Bad\" cannot be opened, since its formula \"Broken\" does not "
      "compile: "
      "error 29133, This cannot stand here, or is nested too deeply.\n"
      "The error is at the end of \"Broken\": {People.Id} +\n";
  for (int request = 0; request < 1000; ++request) {
    ASSERT_EQ(session_.Open({{"Bad.Id0"}}).outcome().messages, failure) << request;
  }
  EXPECT_EQ(Rows({{"Sound.Good"}}), (Lines{"2", "4"}));
}

// The texts of an array or a range that folding makes stay in the compiled code, and count with it.
TEST_F(MemoryLimits, ConstantsThatFoldingMakesCountWithTheirCode) {
  settings_.Set(u"System", u"ExpansionLimit", u"1");
  const auto repeated = [](const CString& element, const CString& between = u", ") {
    CString list;
    for (int i = 0; i < 10; ++i) list += (i ? between : u"") + element;
    return list;
  };
  const CString long_text = u"ReplicateString(\"x\", 65534)";
  const CString texts[] = {
      u"ToText({People.Id}) in [" + repeated(long_text) + u"]",
      repeated(u"ToText({People.Id}) in \"a\" to " + long_text, u" or "),
      u"ToText({People.Id}) in [" + repeated(long_text + u" to " + long_text) + u"]",
  };
  for (const CString& text : texts) {
    SCOPED_TRACE(ToUtf8(text));
    DictionaryBuilder dictionary = dictionary_;
    dictionary.AddFormula({u"Large", text}).WriteTo(PathOf("large.dc5"));
    HostSession session;
    Require(session.LogOn({DictionaryAt(PathOf("large.dc5"))}));
    EXPECT_EQ(session.Open({{"Computed.Large"}}).outcome().messages,
              "Error building query\nThe table \"Computed\" cannot be opened: the dictionary " +
                  PathOf("large.dc5").string() +
                  " expands to more than the setting ExpansionLimit allows, and counts as damaged.\n");
    EXPECT_EQ(Rows(session, {{"People.Name"}}), (Lines{"Ada", "Bo"}));
  }
}

// Formula columns that fill arrays of long texts: those whose variables would pass the limit fail, in every
// row, and the other columns do not. A Global array keeps its texts from one row to the next, and refills
// them in place.
TEST_F(MemoryLimits, AColumnWhoseVariablesWouldHoldTooMuchFailsAlone) {
  settings_.Set(u"System", u"ExpansionLimit", u"1");
  // Three texts of the longest length hold 384 KiB. They are made as the formula runs, so that its code
  // does not hold them too.
  const auto fill = [](const CString& scope, const CString& name, int count) {
    const CString size = IntegerText(count);
    return scope + u" stringVar array " + name + u"; redim " + name + u"[" + size +
           u"]; local numberVar i; for i := 1 to " + size + u" do " + name +
           u"[i] := ReplicateString(\"x\", 65534 + 0 * {People.Id}); {People.Id}";
  };
  dictionary_.AddFormula({u"L", fill(u"local", u"l", 9)});
  HostQuery query{{"People.Id", "Computed.L"}};
  for (int i = 0; i < 4; ++i) {
    const CString name = u"G" + IntegerText(i);
    dictionary_.AddFormula({name, fill(u"global", name, 3)});
    query.fields.push_back("Computed.G" + std::to_string(i));
  }
  LogOn();

  HostRowset rowset = session_.Open(query);
  ASSERT_EQ(rowset.outcome(), DB_OK) << rowset.outcome().messages;
  for (const std::string row : {"1", "2"}) {
    ASSERT_EQ(rowset.Move(row == "1" ? DB_MOVE_FIRST : DB_MOVE_NEXT), DB_OK);
    std::string values;
    for (size_t column = 0; column < query.fields.size(); ++column) {
      Variant value;
      values += rowset.Read(column, value) == DB_OK ? Show(value) + " " : "failed ";
    }
    EXPECT_EQ(values, row + " failed " + row + " " + row + " failed failed ");
  }
  // The formula that fails says that it ran out of memory, in the language's own error.
  Variant value;
  const Outcome failed =
      Call(Driver().DbReadVariantColumnValue, rowset.get(), rowset.bindings()[1], DB_TYPE_NONE, 0, &value);
  EXPECT_EQ(failed, DB_FAILED);
  EXPECT_THAT(failed.messages, testing::StartsWith("The formula \"L\" fails in this row: error 14594"));
}

}  // namespace
}  // namespace dictdriver::kit
