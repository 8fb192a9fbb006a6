/*
 * Runs the dictread program as a child process and compares its standard output, its error
 * messages and its exit status with the exact text expected. The fixture writes a small dictionary
 * and its data before each test; Run and Output put the program and that dictionary in front of
 * the test's own words. A test that changes dictionary_ has to call WriteDictionary again, since
 * dictread sees only the file. StandardOutput and RunIntoClosedPipe fork by themselves, because
 * they decide what kind of standard output the child gets: a terminal, a pipe, or a pipe without a
 * reader.
 */
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/end_to_end/command.h"
#include "tests/end_to_end/fixture.h"

namespace dictdriver::kit {
namespace {

using testing::HasSubstr;
using testing::Not;

// The status a shell gives for a command it cannot find. The forked children leave with it when
// execv returns, which keeps a program that never started apart from dictread's own 0, 1 and 2.
constexpr int kNotExecuted = 127;

// What dictread writes to its standard output when that is a terminal, or else a pipe. The terminal is raw,
// so that it passes every byte as written.
std::string StandardOutput(bool on_terminal, const std::vector<std::string>& words) {
  std::vector<std::string> line{kDictread};
  line.insert(line.end(), words.begin(), words.end());
  // execv takes an array of writable pointers that ends in a null. The pointers lead into the
  // strings of `line`, which must not change from here on.
  std::vector<char*> arguments;
  arguments.reserve(line.size() + 1);
  for (std::string& word : line) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  int reader = -1;
  // Stays -1 when pipe() fails, so the one check after the fork covers that case too.
  pid_t child = -1;
  if (on_terminal) {
    termios raw{};
    // Without this the terminal would turn each "\n" into "\r\n", and no expected text would
    // match.
    cfmakeraw(&raw);
    // The terminal becomes all three standard streams of the child, so error messages would show
    // up in the output here. With the pipe below only standard output is caught.
    child = forkpty(&reader, nullptr, &raw, nullptr);
  } else if (int ends[2]; pipe(ends) == 0) {
    reader = ends[0];
    child = fork();
    if (child == 0) dup2(ends[1], STDOUT_FILENO);
    // Runs in both processes. The parent must give up the writing end, or its read would never
    // come to an end of file; the child still has its duplicate as standard output.
    close(ends[1]);
  }
  if (child == 0) {
    execv(arguments.front(), arguments.data());
    // Unlike exit, this neither runs the exit handlers nor flushes the stream buffers that the
    // child copied from the test process.
    _exit(kNotExecuted);
  }
  if (child < 0) throw std::runtime_error("cannot start dictread");

  // A terminal whose other end has closed answers EIO rather than an end of file.
  std::string output;
  char buffer[4096];
  // Ends on 0 as well as on -1. Reading comes before waitpid, since a child that fills the pipe
  // would wait for a reader while the test waited for the child.
  for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;) output.append(buffer, got);
  close(reader);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal fails here too, as does one that execv could not start.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  return output;
}

struct Ending {
  int signal = 0;  // 0 for a program that exited
  std::string errors;
};

// Runs dictread with a standard output that nobody reads, with `temporary` as its TMPDIR.
Ending RunIntoClosedPipe(const std::vector<std::string>& words, const std::filesystem::path& temporary) {
  std::vector<std::string> line{kDictread};
  line.insert(line.end(), words.begin(), words.end());
  std::vector<char*> arguments;
  for (std::string& word : line) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // Beside the temporary folder and not in it, so that a test can demand that the folder is empty
  // afterwards.
  const std::filesystem::path errors = temporary.parent_path() / "errors";

  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
  // Closed before the fork, so that neither process holds a reading end and the child's first
  // write to the pipe already meets a closed one.
  close(ends[0]);
  const pid_t child = fork();
  if (child == 0) {
    // Set after the fork, so the environment of the test process stays as it was.
    setenv("TMPDIR", temporary.c_str(), 1);
    dup2(ends[1], STDOUT_FILENO);
    // A file takes the messages, so nobody has to read them while the child runs.
    freopen(errors.c_str(), "w", stderr);
    execv(arguments.front(), arguments.data());
    _exit(kNotExecuted);
  }
  close(ends[1]);
  if (child < 0) throw std::runtime_error("cannot start dictread");
  int status = 0;
  waitpid(child, &status, 0);
  // Only rules out that dictread failed to start. How it ended is for the caller to judge, and a
  // normal exit comes back as signal 0.
  EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) != kNotExecuted);
  return {WIFSIGNALED(status) ? WTERMSIG(status) : 0, ReadTextFile(errors)};
}

// Three rows with the ids 9, 10 and 11 serve nearly all tests. As text "10" would sort before "9",
// so a condition on Id shows whether numbers are compared as numbers. Row 11 is null in each
// column but Id, and so shows what nulls do in output and conditions.
class Dictread : public EndToEnd {
 protected:
  Dictread() {
    // The values sit at the edges of their types: 0.30000000000000004 needs all its 17 digits,
    // -18446744073709551616 is -2^64 and fits no 64-bit integer, the year 0999 needs its leading
    // zero, and 0.050 has a zero to lose. The field Exact.ly has a dot of its own, so
    // Items.Exact.ly must be split at its first dot.
    const DataTable items{
        u"Items",
        {{u"Id", DB_TYPE_INT32},
         {u"Name", DB_TYPE_STRING, 20},
         {u"Size", DB_TYPE_NUMBER},
         {u"Price", DB_TYPE_CURRENCY},
         {u"Sold", DB_TYPE_BOOLEAN},
         {u"Day", DB_TYPE_DATE},
         {u"Hour", DB_TYPE_TIME},
         {u"Stamp", DB_TYPE_DATE_TIME},
         {u"Exact.ly", DB_TYPE_DECIMAL}},
        {{"9", "Öl 😀", "100000", "-0.5", "true", "2024-02-28", "13:05:00", "2024-02-28T00:00:00", "0.050"},
         {"10", "a,\"b\"", "0.30000000000000004", "12", "false", "0999-01-02", "00:00:00",
          "1899-12-29T06:00:00", "-18446744073709551616"},
         {"11", kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull}}};
    dictionary_.AddTable(WriteSqliteTable(PathOf("data.sqlite"), items))
        .AddFormula({u"Next", u"{Items.Price} + 1"});
    // Puts test.dc5 in place for each test. Tables and formulas added later need another call.
    WriteDictionary();
  }

  // Takes its arguments by value, since it puts two words in front of them. It accepts whatever
  // status comes back; a test that wants other words before the dictionary calls RunCommand
  // itself.
  CommandResult Run(Lines arguments) const {
    arguments.insert(arguments.begin(), {kDictread, PathOf("test.dc5")});
    return RunCommand(arguments);
  }

  // For runs that must succeed. A failure is recorded together with dictread's messages, and the
  // test goes on with whatever was printed.
  std::string Output(const Lines& arguments) const {
    const CommandResult result = Run(arguments);
    EXPECT_EQ(result.exit_status, 0) << result.errors;
    return result.output;
  }
};

// The size of a string column is twice its declared length, 40 for the 20 characters of Name.
// Formulas come under the table Computed, after the tables with data.
TEST_F(Dictread, PrintsTheCatalogue) {
  const std::string catalogue = Output({});

  EXPECT_THAT(catalogue,
              testing::StartsWith("table,field,type,size\nItems,Id,int32,4\nItems,Name,string,40\n"));
  EXPECT_THAT(catalogue, testing::EndsWith("\nComputed,Next,currency,8\n"));
}

// Currency always has four decimals here, so -0.5 prints as -0.5000 and Next, one more, as 0.5000.
// A value with a comma or a quote is put in quotes with its own quotes doubled. A null prints as
// nothing, which leaves only the four commas between five columns in the last row.
TEST_F(Dictread, PrintsEachTypeInItsForm) {
  EXPECT_EQ(Output({"Items.Name", "Items.Size", "Items.Price", "Items.Sold", "Computed.Next"}),
            "Items.Name,Items.Size,Items.Price,Items.Sold,Computed.Next\n"
            "Öl 😀,100000,-0.5000,true,0.5000\n"
            "\"a,\"\"b\"\"\",0.30000000000000004,12.0000,false,13.0000\n"
            ",,,,\n");
  EXPECT_EQ(Output({"Items.Day", "Items.Hour", "Items.Stamp", "Items.Exact.ly"}),
            "Items.Day,Items.Hour,Items.Stamp,Items.Exact.ly\n"
            "2024-02-28,13:05:00,2024-02-28T00:00:00,0.05\n"
            "0999-01-02,00:00:00,1899-12-29T06:00:00,-18446744073709551616\n"
            ",,,\n");
}

// A null meets no comparison, not even <>: Sold<>true gives row 10 alone, though Sold in row 11 is
// not true either. A date compared with a Stamp stands for its midnight, so <=2024-02-27 leaves
// out row 9, whose Stamp is the midnight after. Next is 0.5 in row 9 and 13 in row 10, so <>13
// keeps only 9.
TEST_F(Dictread, AllConditionsHoldAlsoThoseOnFormulas) {
  const std::pair<Lines, const char*> cases[] = {
      {{"Items.Id>=10"}, "10\n11\n"},
      {{"Items.Id > 9", "Items.Id<11"}, "10\n"},
      {{"Items.Name=Öl 😀"}, "9\n"},
      {{"Items.Sold<>true"}, "10\n"},
      {{"Items.Stamp<=2024-02-27"}, "10\n"},
      {{"Computed.Next<>13"}, "9\n"},
      {{"Computed.Next<100", "Items.Id>9"}, "10\n"},
  };

  for (const auto& [conditions, ids] : cases) {
    Lines arguments{"Items.Id"};
    // Each condition gets a --where of its own.
    for (const std::string& condition : conditions) arguments.insert(arguments.end(), {"--where", condition});
    EXPECT_EQ(Output(arguments), std::string("Items.Id\n") + ids) << conditions.front();
  }
}

// Either kind of quote will do, and the same quote doubled inside stands for one. Spaces outside
// the quotes are dropped but those inside count, so ' Öl 😀' finds nothing. An empty text does not
// match the null name of row 11. Quotes do not make a value text: '10' is still compared as a
// number with Id.
TEST_F(Dictread, TakesAValueInQuotesAsTheTextInside) {
  const std::pair<const char*, const char*> cases[] = {
      {"Items.Name='Öl 😀'", "9\n"},
      {"Items.Name = \"a,\"\"b\"\"\"  ", "10\n"},
      {"Items.Name<>'a,\"b\"'", "9\n"},
      {"Items.Name=' Öl 😀'", ""},
      {"Items.Name=''", ""},
      {"Items.Day='2024-02-28'", "9\n"},
      {"Items.Id>='10'", "10\n11\n"},
      {"Computed.Next<>'13'", "9\n"},
  };
  for (const auto& [condition, ids] : cases)
    EXPECT_EQ(Output({"Items.Id", "--where", condition}), std::string("Items.Id\n") + ids) << condition;
}

// dictread stops at the first value that cannot be read, after the rows before it, and says why.
TEST_F(Dictread, StopsAtARowThatFailsWithTheFormulaAndItsError) {
  // Row 9 gives 10 / (9 - 10) = -10, and row 10 divides by zero. Row 11 would give 10 again, so
  // its absence from the output shows that reading stopped.
  dictionary_.AddFormula({u"Share", u"10 / ({Items.Id} - 10)"});
  WriteDictionary();

  const CommandResult result = Run({"Items.Id", "Computed.Share"});
  EXPECT_EQ(result.output, "Items.Id,Computed.Share\n9,-10\n");
  EXPECT_EQ(result.errors,
            "dictread: The formula \"Share\" fails in this row: error 29314, Division by zero.\n"
            "  cannot read Computed.Share in row 2\n");
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_THAT(Output({"--help"}), HasSubstr("stops at the first value that cannot be read"));
}

TEST_F(Dictread, RestoresWhatItSavedAfterTheDictionaryIsGone) {
  const std::string rows = Output({"Computed.Next", "--save", PathOf("saved")});
  remove(PathOf("test.dc5"));

  EXPECT_EQ(Output({"Computed.Next", "--restore", PathOf("saved")}), rows);
  // Shows that the dictionary is really gone, and that the run before it lived on the saved data
  // alone.
  EXPECT_EQ(Run({"Computed.Next"}).exit_status, 1);
}

// The logon data names the dictionary, so the first word may be a field, or one mistyped.
TEST_F(Dictread, RestoresWithoutNamingTheDictionary) {
  const std::string rows = Output({"Items.Id", "Computed.Next", "--save", PathOf("saved")});
  const std::string catalogue = Output({});
  // Goes past Run, which would name the dictionary as the first word.
  const auto restore = [&](const Lines& words) {
    Lines line{kDictread, "--restore", PathOf("saved")};
    line.insert(line.end(), words.begin(), words.end());
    return RunCommand(line);
  };

  // The order matters, as the removal lasts: first with the dictionary still there, then without
  // it. Both rounds must answer alike.
  for (const bool gone : {false, true}) {
    if (gone) remove(PathOf("test.dc5"));
    EXPECT_EQ(restore({"Items.Id", "Computed.Next"}).output, rows) << gone;
    EXPECT_EQ(restore({}).output, catalogue) << gone;
    EXPECT_EQ(restore({"Items.Id", "--where", "Items.Id>=10"}).output, "Items.Id\n10\n11\n") << gone;

    const CommandResult mistyped = restore({"Items.Nmae"});
    EXPECT_EQ(mistyped.exit_status, 1) << gone;
    EXPECT_EQ(mistyped.output, "");
    EXPECT_THAT(mistyped.errors, HasSubstr("no field Items.Nmae; did you mean Items.Name?"));
    // Only the logon data can list the dictionary of a file that is gone.
    EXPECT_THAT(restore({PathOf("gone.dc5"), "Stock.Count"}).errors,
                HasSubstr("no field Stock.Count; dictread --restore " + PathOf("saved").string() + " lists"));
  }
}

// Status 1 stands for a request that was well formed but could not be met, 2 for words that make
// no sense as a command. With data.sqlite removed at the start, the cases with status 2 also show
// that wrong usage is reported ahead of the missing data.
TEST_F(Dictread, TellsFailureFromWrongUsage) {
  remove(PathOf("data.sqlite"));
  // `message` need only occur somewhere in the errors. A few cases turn on how a condition is
  // read: in 'It's' the second quote closes the text, since it is not doubled, and s' is left
  // over; a run of operator characters is taken whole, so == is refused and not read as = with the
  // value =2.
  const struct {
    Lines arguments;
    int exit_status;
    std::string message;
  } cases[] = {
      {{"Items.Id"}, 1, "data.sqlite"},
      {{"Items.Nothing"}, 1, "Items.Nothing"},
      {{"items.id"}, 1, "no field items.id; did you mean Items.Id?"},
      {{"Items.Nmae"}, 1, "no field Items.Nmae; did you mean Items.Name?"},
      {{"Item.Prices"}, 1, "no field Item.Prices; did you mean Items.Price?"},
      {{"Computed.Nxt"}, 1, "no field Computed.Nxt; did you mean Computed.Next?"},
      {{"Stock.Count"},
       1,
       "no field Stock.Count; dictread " + PathOf("test.dc5").string() + " lists its tables"},
      {{"--restore", PathOf("nothing")}, 1, "nothing"},
      {{"--colour"}, 2, "--colour"},
      {{"Items"}, 2, "Table.Field"},
      {{"Items.Id", "--where"}, 2, "needs a value"},
      // As the shell leaves --where Items.Id>=2, having written the file =2.
      {{"Items.Id", "--where", "Items.Id"},
       2,
       "'Items.Id' compares nothing; put the condition in quotes, as in --where 'Items.Id>=2'"},
      {{"Items.Id", "--where", "Items.Name='Öl"}, 2, "the quote that begins 'Öl is not closed"},
      {{"Items.Id", "--where", "Items.Name = \"a "}, 2, "the quote that begins \"a  is not closed"},
      {{"Items.Id", "--where", "Items.Name='It's'"}, 2, "'s'' follows the closing quote of 'It'"},
      {{"Items.Id", "--where", "Items.Id=nine"}, 2, "'nine' is no value for Items.Id, which takes a number"},
      {{"Items.Id", "--where", "Items.Price='1,5'"},
       2,
       "'1,5' is no value for Items.Price, which takes a number"},
      {{"Items.Id", "--where", "Items.Sold=yes"}, 2, "which takes true or false"},
      {{"Items.Id", "--where", "Items.Day='2024-2-28'"},
       2,
       "'2024-2-28' is no value for Items.Day, which takes a date, as in 2024-02-28"},
      {{"Items.Id", "--where", "Items.Day=2024-02-30"}, 2, "'2024-02-30' is no value for Items.Day"},
      {{"Items.Id", "--where", "Items.Hour=24:00:00"}, 2, "which takes a time of day, as in 13:05:00"},
      {{"Items.Id", "--where", "Items.Stamp=2024-02-28 13:05:00"},
       2,
       "which takes a date and time, as in 2024-02-28T13:05:00, or a date for its midnight"},
      {{"Items.Id", "--where", "Items.Id>>2"}, 2, "'>>' is no operator"},
      {{"Items.Id", "--where", "Items.Id=<2"}, 2, "'=<' is no operator; did you mean <=?"},
      {{"Items.Id", "--where", "Items.Id!=2"}, 2, "'!=' is no operator; did you mean <>?"},
      {{"Items.Id", "--where=Items.Id==2"}, 2, "'==' is no operator; did you mean =?"},
      {{"--help=all"}, 2, "--help takes no value"},
      {{"--", "--where"}, 2, "'--where' is not Table.Field"},
  };

  for (const auto& test : cases) {
    const CommandResult result = Run(test.arguments);
    EXPECT_EQ(result.exit_status, test.exit_status) << test.message;
    EXPECT_THAT(result.errors, HasSubstr(test.message));
    // Not even the header line may appear before a failure of this kind.
    EXPECT_EQ(result.output, "");
    // Wrong usage points to the help rather than repeating it.
    if (test.exit_status == 2) {
      EXPECT_THAT(result.errors, testing::EndsWith("\nTry 'dictread --help' for more.\n"));
      // The help text holds these words, as ShowsItsHelpAndVersion checks, so their absence shows
      // that the help was not printed.
      EXPECT_THAT(result.errors, Not(HasSubstr("--restore PATH")));
    }
  }
}

// Only the first = parts an option from its value, so --where=Items.Id>=10 carries the condition
// Items.Id>=10. Options may come before the fields, and -- ends them.
TEST_F(Dictread, TakesOptionsAsOtherCommandsDo) {
  EXPECT_EQ(Output({"Items.Id", "--where=Items.Id>=10"}), "Items.Id\n10\n11\n");
  EXPECT_EQ(Output({"--where=Items.Id<10", "--", "Items.Id"}), "Items.Id\n9\n");
}

// As the shell's other commands do when a reader such as head has what it wants, and without leaving a file.
TEST_F(Dictread, EndsQuietlyWhenTheReaderGoesAway) {
  create_directory(PathOf("tmp"));
  // One word prints the catalogue and two print rows, so both ways of writing output meet the
  // closed pipe; the number of words names the case that failed.
  for (const Lines& words : {Lines{PathOf("test.dc5")}, Lines{PathOf("test.dc5"), "Items.Id"}}) {
    const Ending ending = RunIntoClosedPipe(words, PathOf("tmp"));
    // The signal itself must end the program, as a shell expects. Such an end runs no destructors,
    // so the check for an empty folder below is not met by ordinary clean-up at exit.
    EXPECT_EQ(ending.signal, SIGPIPE) << words.size();
    EXPECT_EQ(ending.errors, "");
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("tmp")));
  }
}

TEST_F(Dictread, ShowsItsHelpAndVersion) {
  EXPECT_THAT(Output({"--help"}), HasSubstr("--restore PATH"));
  EXPECT_EQ(Output({"-h"}), Output({"--help"}));
  // MatchesRegex wants the whole text to match, so nothing may stand before or after the version
  // line.
  EXPECT_THAT(Output({"--version"}), testing::MatchesRegex("dictread [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

// The unknown option message repeats what was typed, which makes it a way to send any text to the
// errors. Control characters, marks that change the direction of text and the line separator come
// out as escapes. A backslash stays single, so C:\x reads as typed, and each byte that is not
// valid UTF-8 becomes U+FFFD.
TEST_F(Dictread, WritesControlCharactersForTheTerminalAsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
      {"\u009b1m\u202eevil\u2066\u2028", "\\u009b1m\\u202eevil\\u2066\\u2028"},
      {"Öl 😀 C:\\x", "Öl 😀 C:\\x"},
      {"\xff\x9b", "\uFFFD\uFFFD"},
  };
  for (const auto& [typed, shown] : cases) {
    const CommandResult result = Run({"--" + typed});
    EXPECT_THAT(result.errors, HasSubstr("unknown option --" + shown + "\n")) << shown;
  }

  // The names of a server source, in the prompt; the name of a driver module, in a message of the driver's.
  SourcePlan server = OnServer(u"lglite", u"Off\x1b]0;ice\x07", u"", u"a\tn\x1b[0m");
  server.location.file_name = u"People";
  dictionary_.AddTable({u"People", server, People().columns});
  WriteDictionary();
  const CommandResult prompted = RunCommandOnTerminal({kDictread, PathOf("test.dc5"), "People.Name"}, "pw\n");
  // The logon fails after the password is typed; what counts here is the prompt that came before.
  EXPECT_EQ(prompted.exit_status, 1);
  EXPECT_THAT(prompted.errors, HasSubstr("Password of a\\tn\\x1b[0m on Off\\x1b]0;ice\\x07: "));
  EXPECT_THAT(prompted.errors, Not(HasSubstr("\x1b")));

  // A fresh builder, since adding to the old one would keep the People table with its server.
  dictionary_ =
      DictionaryBuilder().AddTable({u"Tapes", OnServer(u"lg\x1b[8mtape", u"Store", u"db"), People().columns});
  WriteDictionary();
  const CommandResult refused = Run({"Tapes.Name"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_THAT(refused.errors, HasSubstr("lg\\x1b[8mtape"));
  EXPECT_THAT(refused.errors, Not(HasSubstr("\x1b")));
}

TEST_F(Dictread, EscapesTheNamesOfAFileOnlyOnATerminal) {
  // Sent raw to a terminal, this name would clear the screen and set the window title. Through a
  // pipe the next program must get it unchanged.
  const DataTable hostile{u"A\x1b[2J\x1b]0;title\x07", {{u"Text", DB_TYPE_STRING, 20}}, {{"x"}}};
  dictionary_ = DictionaryBuilder().AddTable(WriteSqliteTable(PathOf("hostile.sqlite"), hostile));
  const std::string path = WriteDictionary();

  EXPECT_EQ(StandardOutput(true, {path}),
            "table,field,type,size\nA\\x1b[2J\\x1b]0;title\\x07,Text,string,40\n");
  EXPECT_EQ(StandardOutput(false, {path}),
            "table,field,type,size\nA\x1b[2J\x1b]0;title\x07,Text,string,40\n");
}

TEST_F(Dictread, KeepsTheDataAsItIsInItsCsv) {
  const DataTable notes{u"No\ttes", {{u"Text", DB_TYPE_STRING, 20}}, {{"a\x1b[1mb\x07"}, {"\u202ec\u009bd"}}};
  dictionary_ = DictionaryBuilder().AddTable(WriteSqliteTable(PathOf("notes.sqlite"), notes));
  WriteDictionary();

  EXPECT_EQ(Output({}), "table,field,type,size\nNo\ttes,Text,string,40\n");
  EXPECT_EQ(Output({"No\ttes.Text"}), "No\ttes.Text\na\x1b[1mb\x07\n\u202ec\u009bd\n");
}

// What a person can do about a logon that failed comes after the driver's messages.
TEST_F(Dictread, SaysHowToLogOn) {
  SourcePlan server = OnServer(u"lglite", u"Office", u"", u"ann");
  server.location.file_name = u"People";
  dictionary_.AddTable({u"People", server, People().columns});
  WriteDictionary();
  // Both rounds must begin with this, so that the advice never pushes the driver's own message
  // from the first place.
  const std::string cause = "dictread: Query engine: ";

  for (const bool named : {false, true}) {
    // A password set in the environment where the tests run would change the outcome.
    Lines words{"--unset=DICTREAD_PASSWORD", kDictread, PathOf("test.dc5"), "People.Name"};
    if (named) words.insert(words.end(), {"--user", "bo"});
    const CommandResult result = RunCommand(words);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_THAT(result.errors, testing::StartsWith(cause));
    EXPECT_THAT(
        result.errors,
        testing::EndsWith(named ? "\n  The password of bo comes from DICTREAD_PASSWORD, or a prompt when "
                                  "dictread runs on a terminal.\n"
                                : "\n  Name the user with --user NAME; the password comes from "
                                  "DICTREAD_PASSWORD, or a prompt when dictread runs on a terminal.\n"));
  }

  create_directory(PathOf("odbc"));
  // Creates an empty file. Together with ODBCSYSINI it keeps the data sources of the machine out,
  // where one called nowhere might be defined.
  std::ofstream(PathOf("odbc") / "odbc.ini") << "";
  dictionary_ =
      DictionaryBuilder().AddTable({u"People", OnServer(u"lgodbc", u"nowhere", u""), People().columns});
  WriteDictionary();
  const std::string odbc = PathOf("odbc").string();
  const CommandResult unknown = RunCommand({"ODBCSYSINI=" + odbc, "ODBCINI=" + odbc + "/odbc.ini", kDictread,
                                            PathOf("test.dc5"), "People.Name", "--user", "ann"});
  EXPECT_EQ(unknown.exit_status, 1);
  EXPECT_THAT(unknown.errors,
              testing::StartsWith(cause + "nowhere: [unixODBC][Driver Manager]Data source name "
                                          "not found"));
  EXPECT_THAT(
      unknown.errors,
      testing::EndsWith("\n  ODBC data sources are defined in ~/.odbc.ini, or the file that ODBCINI names, "
                        "and in odbc.ini in /etc, or in the folder that ODBCSYSINI names; "
                        "docs/database-servers.md shows one.\n"));
}

// Each line of a message on its own, under the message, as a server's text may come: here the name of a
// driver module that the driver's message repeats.
TEST_F(Dictread, ShowsEachLineOfAMessageOnALineOfItsOwn) {
  // The name breaks in both ways, \n and \r\n, has its own indents and ends in empty lines. Each
  // line loses its indent for one of four spaces, and the empty lines vanish. A line break in a
  // message thus parts lines, while one in a typed word is shown as an escape.
  dictionary_ = DictionaryBuilder().AddTable(
      {u"Tapes", OnServer(u"lg\n\ttape\r\n  \x1b[8mstore\n\n", u"Store", u"db"), People().columns});
  WriteDictionary();

  const CommandResult refused = Run({"Tapes.Name"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_THAT(refused.errors, HasSubstr("lg\n    tape\n    \\x1b[8mstore"));
  EXPECT_THAT(refused.errors, Not(HasSubstr("\x1b")));
  EXPECT_THAT(refused.errors, Not(HasSubstr("\n\n")));
}

TEST_F(Dictread, LeadsWithTheCause) {
  create_directory(PathOf("settings"));
  // Names a query engine that does not exist. Only the case that sets DICTDRIVER_SETTINGS reads
  // this folder.
  std::ofstream(PathOf("settings") / "settings.ini") << "[Components]\nQueryEngine = absent.dll\n";
  remove(PathOf("data.sqlite"));
  const std::string missing = PathOf("nothere.dc5");
  // `cause` has to open the message and `failure`, the general text, has to be its last line.
  const struct {
    Lines words;
    std::string cause;
    const char* failure;
  } cases[] = {
      {{kDictread, missing},
       "The file " + missing + " does not exist.",
       "Can not connect to the datasources or open the database files"},
      {{kDictread, PathOf("test.dc5"), "Items.Id"},
       "Query engine: The file " + PathOf("data.sqlite").string() + " of the table Items does not exist.",
       "Failed to fetch rowset, check query engine registration"},
      {{"DICTDRIVER_SETTINGS=" + PathOf("settings").string(), kDictread, PathOf("test.dc5")},
       "The query engine \"absent.dll\"",
       "System error, data engine is not initialized."},
  };
  for (const auto& test : cases) {
    const CommandResult result = RunCommand(test.words);
    EXPECT_EQ(result.exit_status, 1) << test.cause;
    EXPECT_THAT(result.errors, testing::StartsWith("dictread: " + test.cause));
    EXPECT_THAT(result.errors, testing::EndsWith("\n  " + std::string(test.failure) + "\n"));
  }
}

// The line of the formula's text that holds the error, with a mark under the place, follows the error. The
// mark counts characters, not bytes, as the escaped text shows them.
TEST_F(Dictread, MarksWhereAFormulaDoesNotCompile) {
  const std::pair<const char16_t*, std::string> cases[] = {
      {u"{Items.Price} *",
       "error 29133, This cannot stand here, or is nested too deeply.\n"
       "  {Items.Price} *\n"
       "                 ^\n"},
      {u"'Öl' + {Items.Nope}",
       "error 29134, No field or formula has this name.\n"
       "  'Öl' + {Items.Nope}\n"
       "         ^~~~~~~~~~~~\n"},
      {u"if {Items.Id} = 1\r\n\tthen 2 3",
       "error 29138, The formula ends before this text.\n"
       "  line 2: \\tthen 2 3\n"
       "                   ^\n"},
  };
  for (const auto& [text, lines] : cases) {
    // A copy for each case; adding to dictionary_ itself would carry one bad formula into the next
    // case.
    DictionaryBuilder dictionary = dictionary_;
    dictionary.AddFormula({u"Bad", text}).WriteTo(PathOf("test.dc5"));
    // Asks for Next, which compiles, since one bad formula closes the whole table Computed.
    const CommandResult result = Run({"Computed.Next"});
    EXPECT_EQ(
        result.errors,
        "dictread: The table \"Computed\" cannot be opened, since its formula \"Bad\" does not compile: " +
            lines + "  Current table does not contain any fields\n");
    EXPECT_EQ(result.exit_status, 1);
  }
}

// A table whose formula does not compile is left out of the catalogue, and the tables after it are not.
TEST_F(Dictread, ListsEveryTableThatCanBeListed) {
  // The view is needed to put a table after Computed, so that the listing has something to go on
  // to. Later shows the column Name of Items under another table name.
  dictionary_.AddFormula({u"Bad", u"{Items.Nope} + 1"})
      .OnlyDefaultView()
      .AddView({u"Main",
                {{u"Items", u"Items", {{u"Id"}}},
                 {u"Computed", u"", {{u"Next", u"@Next"}, {u"Bad", u"@Bad"}}},
                 {u"Later", u"Items", {{u"Name"}}}}});
  WriteDictionary();
  const std::string failure =
      "dictread: The table \"Computed\" cannot be opened, since its formula \"Bad\" does not compile: error "
      "29134, No field or formula has this name.\n"
      "  {Items.Nope} + 1\n"
      "  ^~~~~~~~~~~~\n"
      "  Current table does not contain any fields\n";

  // Not Output, because the status is 1 even though the rest of the catalogue was printed.
  const CommandResult catalogue = Run({});
  EXPECT_EQ(catalogue.output, "table,field,type,size\nItems,Id,int32,4\nLater,Name,string,40\n");
  EXPECT_EQ(catalogue.errors, failure);
  EXPECT_EQ(catalogue.exit_status, 1);

  // A column of that table cannot be read for the same reason.
  const CommandResult column = Run({"Computed.Next"});
  EXPECT_EQ(column.errors, failure);
  EXPECT_EQ(column.exit_status, 1);
}

}  // namespace
}  // namespace dictdriver::kit
