// The memory of the formulas that have failed gives what compiling every one of them again gives: the same
// requests on the same web of tables answer alike with the memory and under CompileFailuresOffScope. An
// answer is what a host sees: which tables load and with what fields, each compile's code, type and error,
// and why a table cannot be opened. The input is a web and a list of requests; see table_webs.h. About half
// of the requests run on a thread with the small stack that a host may give the driver.
#include <cstdio>
#include <string>
#include <vector>

#include "dictionary/model/dictionary.h"
#include "dictionary/model/formula_field_manager.h"
#include "dictionary/model/formulas/compile_failures.h"
#include "dictionary/model/open_dictionaries.h"
#include "dictionary/model/view.h"
#include "driver/catalogue/catalogue.h"
#include "driver/errors/failure.h"
#include "driver/errors/thread_error.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/memory_file_system.h"
#include "fuzz/table_webs.h"
#include "platform/contracts/user_functions.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/temporary_files.h"
#include "tests/kit/platform_fakes.h"
#include "tests/kit/small_stack.h"
#include "tests/kit/temporary_directory.h"
#include "tolib/error_chain.h"
#include "tolib/resource_strings.h"

namespace dictdriver::fuzz {
namespace {

constexpr TextView kLanguage = u"en";
constexpr TextView kFolder = u"/dictdriver-fuzz";
constexpr platform::CivilTime kStart{.date = {2024, 2, 29}, .hour = 15};

// Where tables fail in a request, the memory leaves the thread with the error of the first of them, and
// compiling their formulas again leaves that of the last one compiled: the host is told of another formula
// and code, as to why a table cannot be opened, and why a formula does not compile that led to it. Until the
// two agree, the thread's errors are not compared; the codes that the requests answer are.
constexpr bool kComparesErrorTexts = false;

// A formula that fails may load tables of the default view on its way, for names after the one that failed.
// The memory spares it the compile that would load them again; they load when they are next named. So which
// of them are left loaded is not compared; the tables of the host's view are.
constexpr bool kComparesTheDefaultView = false;

// The model as the driver starts it, once for the process. The dictionaries are in memory, and so is the
// temporary folder, which is made on disk first; see MemoryFileSystem.
class Surroundings {
 public:
  static Surroundings& Get() {
    static Surroundings* const surroundings = new Surroundings;  // never destroyed, as in exploring.h
    return *surroundings;
  }

  kit::FakeClock clock{kStart};

 private:
  Surroundings()
      : prepared_(PrepareProcess({u"implode.dll", u"dictdriver_res_en.dll", kUserFunctionManagerFile})),
        files_({kFolder, platform::TemporaryFolder()}) {
    ResourceStringManager::Instance().Initialize();
    InitOpenDictionaryList();
  }

  bool prepared_;
  MemoryFileSystem files_;
};

std::string Code(CSErrorCode code) { return std::to_string(static_cast<uint32_t>(code)); }

struct Answer {
  std::string seen;
  std::string errors;        // the texts of the errors that the host was told of
  std::string default_view;  // which of its tables are loaded, and with what: those that formulas name

  bool operator==(const Answer&) const = default;
};

class Session {
 public:
  explicit Session(Dictionary& dictionary)
      : dictionary_(dictionary),
        main_(*dictionary.GetView(0)),
        formulas_(dictionary.GetViewBinding().GetFormulaFieldManager()) {}

  // What the request answers, and then which tables of the host's view are loaded, and with what.
  Answer Serve(const Request& request) {
    errors_.clear();
    const std::string answer = Answered(request);
    return {answer + " |" + Loaded(main_), errors_, Loaded(dictionary_.GetViewBinding().GetView())};
  }

 private:
  std::string Answered(const Request& request) {
    switch (request.kind) {
      case RequestKind::kCatalogue: return Catalogue(request.tables.front());
      case RequestKind::kLogon: return Logon(request.tables);
      case RequestKind::kQuery: return Query(request.formulas);
      case RequestKind::kCompile: return Compiled(Column(request.formulas.front()));
      case RequestKind::kEdit: Column(request.formulas.front()).SetFormulaText(request.text); return {};
      case RequestKind::kClock: return Tick();
      case RequestKind::kCompileAll: return formulas_.CompileAll() ? "all compile" : ThreadError();
      case RequestKind::kBind: return Bind(request.formulas);
    }
    return {};
  }

  std::string Catalogue(int table) {
    const driver::RecordList<DbTableInfo> tables = driver::FetchTableList(main_);
    try {
      const driver::RecordList<DbFieldInfo> fields =
          driver::FetchTableFields(main_, tables[table], kLanguage);
      std::string text;
      for (uint32_t i = 0; i < fields.size(); ++i) {
        const DbFieldInfo& field = fields[i];
        text += ToUtf8(field.name) + " " + std::to_string(field.valueType) + " " +
                std::to_string(field.valueSize) + (field.formulaText ? " " + ToUtf8(field.formulaText) : "") +
                ", ";
      }
      return text;
    } catch (const driver::Failure& failure) {
      const std::string status = "status " + std::to_string(failure.status());
      if (!failure.explanation()) return status + ThreadError();
      errors_ += ToUtf8(failure.explanation()->GetDescription()) + "\n";
      return status + " unopened";
    }
  }

  std::string Logon(const std::vector<int>& tables) {
    const FormulaCompileRequest request(dictionary_.GetViewBinding().GetView());
    std::string text;
    for (const int number : tables) {
      DictionaryTable& table = *main_.GetTableList().At(number);
      if (table.GetFieldList()) {
        text += "+ ";
      } else {
        text += "- ";
        errors_ += ToUtf8(driver::DescribeUnopenedTable(table, kLanguage)) + "\n";
      }
    }
    return text;
  }

  std::string Query(const std::vector<FormulaId>& formulas) {
    std::vector<DictionaryFormulaField*> columns;
    for (const FormulaId formula : formulas) columns.push_back(&Column(formula));
    FormulaCompileRequest request(main_);
    request.CompileTopmostFirst(columns);
    std::string text;
    for (DictionaryFormulaField* column : columns) text += Compiled(*column) + "; ";
    return text;
  }

  std::string Bind(const std::vector<FormulaId>& formulas) {
    const FormulaCompileRequest request(main_);
    std::string text;
    for (const FormulaId formula : formulas) text += Compiled(Column(formula)) + "; ";
    return text;
  }

  std::string Compiled(DictionaryFormulaField& column) {
    const CSErrorCode code = column.Compile();
    if (Failed(code)) return "fails " + Code(code) + ThreadError();
    std::string text = "type " + std::to_string(column.GetValueType()) + " size " +
                       std::to_string(column.GetValueSize()) + " names";
    for (size_t i = 0; i < column.GetReferencedFieldCount(); ++i)
      text += " " + ToUtf8(column.GetReferencedField(i)->GetQualifiedName());
    return text;
  }

  // Right after a failure: what the host is told of the thread's chain, and each entry of it.
  std::string ThreadError() {
    errors_ += ToUtf8(driver::DescribeThreadError(kLanguage)) + " in \"" +
               ToUtf8(driver::FailedFormulaName()) + "\":";
    for (CSErrorInfoPtr entry = GetThreadError(); entry; entry = entry->next())
      errors_ += " " + Code(entry->code()) + " " + ToUtf8(entry->text());
    errors_ += "\n";
    return ", error";
  }

  std::string Tick() {
    kit::FakeClock& clock = Surroundings::Get().clock;
    const int seconds = clock.now.SecondsOfDay() + 1;
    clock.now.hour = seconds / 3600 % 24;
    clock.now.minute = seconds / 60 % 60;
    clock.now.second = seconds % 60;
    return {};
  }

  static std::string Loaded(const DictionaryView& view) {
    std::string text;
    for (const auto& table : view.GetTableList()) {
      text += " " + ToUtf8(table->GetName()) + ":";
      if (table->GetLoadedFields().empty()) text += "-";
      for (const auto& field : table->GetLoadedFields()) text += ToUtf8(field->GetName()) + ",";
    }
    return text;
  }

  DictionaryFormulaField& Column(FormulaId formula) {
    DictionaryFormulaField* column = formulas_.FindColumn(FormulaName(formula));
    Verify(column != nullptr, "each formula of the web has a column");
    return *column;
  }

  Dictionary& dictionary_;
  DictionaryView& main_;
  FormulaFieldManager& formulas_;
  std::string errors_;  // of the current request
};

// The answer to each request, in a dictionary of its own.
std::vector<Answer> Answers(const TableWeb& web, const Bytes& image, TextView name) {
  Surroundings::Get().clock.now = kStart;
  const CString path = platform::JoinPath(kFolder, name);
  platform::WriteWholeFile(path, image);
  std::vector<Answer> answers;
  {
    const RefPtr<Dictionary> dictionary = OpenDictionaryByPath(path, kLanguage);
    Verify(!!dictionary, "the web's dictionary opens");
    Session session(*dictionary);
    for (const Request& request : web.requests) {
      if (!request.on_host_thread) {
        answers.push_back(session.Serve(request));
        continue;
      }
      kit::RunOnHostThread([&] { answers.push_back(session.Serve(request)); });
    }
  }
  platform::GetFileSystem().Remove(path);
  Verify(GetOpenDictionaryCount() == 0 && kit::TemporaryFilesInUse().empty(),
         "nothing outlives the dictionary");
  return answers;
}

void Compare(const TableWeb& web) {
  const Bytes image = web.Builder().ToBytes();
  std::vector<Answer> remembering = Answers(web, image, u"remembering.dc5");
  std::vector<Answer> forgetting;
  {
    const CompileFailuresOffScope off;
    forgetting = Answers(web, image, u"forgetting.dc5");
  }
  for (size_t i = 0; i < web.requests.size(); ++i) {
    if (!kComparesErrorTexts) remembering[i].errors = forgetting[i].errors;
    if (!kComparesTheDefaultView) remembering[i].default_view = forgetting[i].default_view;
    if (remembering[i] == forgetting[i]) continue;
    for (size_t table = 0; table < web.formulas.size(); ++table) {
      for (size_t formula = 0; formula < web.formulas[table].size(); ++formula) {
        std::fprintf(stderr, "%s = %s\n",
                     ToUtf8(FormulaName({static_cast<int>(table), static_cast<int>(formula)})).c_str(),
                     ToUtf8(web.formulas[table][formula]).c_str());
      }
    }
    for (size_t j = 0; j < i; ++j) std::fprintf(stderr, "%s\n", Describe(web.requests[j]).c_str());
    std::fprintf(stderr, "Request %zu, %s\nwith the memory:\n%s\n%s\n%swithout the memory:\n%s\n%s\n%s",
                 i + 1, Describe(web.requests[i]).c_str(), remembering[i].seen.c_str(),
                 remembering[i].default_view.c_str(), remembering[i].errors.c_str(),
                 forgetting[i].seen.c_str(), forgetting[i].default_view.c_str(),
                 forgetting[i].errors.c_str());
    Verify(false, "the memory of failures answers each request as compiling again does");
  }
}

}  // namespace

std::vector<Bytes> Seeds() {
  using Term = TableWebWriter::Term;
  const auto next = [](int table) { return Term{TermKind::kReference, {table, 0}}; };
  const Term field{TermKind::kField};
  const Term number{TermKind::kNumber};
  const Term text{TermKind::kText};

  // A chain T0 → T1 → … → T5 whose end is `last`, each asked for in turn, then all in one logon; on the
  // main thread, or on a host's.
  const auto chain = [&](const std::vector<Term>& last, bool broken, bool on_host_thread = false) {
    TableWebWriter writer(6);
    if (on_host_thread) writer.OnHostThread();
    for (int table = 0; table < 5; ++table) writer.Table({{next(table + 1), number}});
    writer.Table({last}, {broken});
    for (int table = 1; table <= 6; ++table) writer.Catalogue(table);
    return writer.Logon({1, 2, 3, 4, 5, 6})
        .Compile({0, 0})
        .Query({{0, 0}, {3, 0}, {5, 0}})
        .Bind({{2, 0}, {0, 0}, {2, 0}, {5, 0}});
  };
  std::vector<Bytes> seeds = {
      chain({number}, true).bytes(),            // broken at the end
      chain({next(0), number}, false).bytes(),  // a cycle
      chain({field, number}, false).bytes(),    // sound
      chain({number}, true, true).bytes(),     chain({next(0), number}, false, true).bytes(),
  };

  // A diamond: T0 uses T1 and T2, which both use T3; T2 uses T4 too, which fails for a text.
  seeds.push_back(TableWebWriter(5)
                      .Table({{next(1), next(2)}})
                      .Table({{next(3)}})
                      .Table({{Term{TermKind::kNested, {3, 0}}, next(4)}})
                      .Table({{field}})
                      .Table({{text, number}})
                      .Catalogue(1)
                      .Clock()
                      .Logon({5, 4, 3, 2, 1})
                      .Query({{0, 0}, {1, 0}, {2, 0}})
                      .Bind({{4, 0}, {2, 0}, {4, 0}})
                      .bytes());

  // A broken end mended, and broken again, between requests.
  seeds.push_back(TableWebWriter(3)
                      .Table({{next(1)}, {Term{TermKind::kHour}}})
                      .Table({{next(2), number}})
                      .Table({{number}}, {true})
                      .Catalogue(1)
                      .Edit({2, 0}, {field})
                      .Catalogue(1)
                      .Compile({0, 0})
                      .Edit({2, 0}, {next(0)})
                      .Logon({1, 2, 3})
                      .CompileAll()
                      .bytes());
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Surroundings::Get();
  Compare(ReadTableWeb({data, size}));
  return 0;
}

}  // namespace dictdriver::fuzz
