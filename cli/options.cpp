#include "cli/options.h"

#include "common/settings_file.h"

namespace otvod4::cli {

const char* const kUsage =
    "Использование: otvod4-cli [параметры] [--] D RSR S BETA\n"
    "\n"
    "       otvod4-cli [параметры] --batch ФАЙЛ\n"
    "\n"
    "Считает развертки сегментного цилиндрического отвода и выводит отчет.\n"
    "D, RSR и S в миллиметрах, BETA в градусах (от 15 до 90); тексты читаются\n"
    "так же, как поля окна (десятичный разделитель - точка, не запятая).\n"
    "\n"
    "Параметры:\n"
    "  --script          записать еще и сценарий САПР DxRSRxSxBETA.scr\n"
    "                    в рабочую папку\n"
    "  --osmode ТЕКСТ    режим привязки для последней строки сценария (только\n"
    "                    с --script); из текста берется то же, что из первой\n"
    "                    строки Kav_ini.txt: до перевода строки или Ctrl-Z,\n"
    "                    не больше 10 байт, одиночный CR пропускается;\n"
    "                    без --osmode - первая строка ./Kav_ini.txt\n"
    "  --dxf             записать раскладку для резки в DXF (R12)\n"
    "  --pdf             записать шаблон для печати в натуральную величину в PDF\n"
    "  --paper ИМЯ       бумага шаблона PDF (только с --pdf): A4 (по умолчанию),\n"
    "                    A3, A2, A1, A0, Letter, roll-610 или roll-914 (рулон\n"
    "                    шириной 610 или 914 мм)\n"
    "  --svg             записать раскладку в SVG (1 единица = 1 мм)\n"
    "  --segments N      число звеньев отвода, от 2 до 12 (по умолчанию 4);\n"
    "                    сценарий --script строится только для 4 звеньев\n"
    "  --seams ВИД       продольные швы звеньев: alternate (по умолчанию:\n"
    "                    чередуются, первое звено внутри), inner (все внутри)\n"
    "                    или outer (все снаружи)\n"
    "  --seam-allowance ММ   припуск на продольный шов, от 0 до 100 мм\n"
    "  --joint-allowance ММ  припуск на стык звеньев, от 0 до 50 мм\n"
    "                    (--seams и припуски: с --json, --dxf, --pdf, --svg\n"
    "                    или --batch)\n"
    "  --json            вывести результаты одним объектом JSON\n"
    "  --sheet ШxД       раскроить детали на листах Ш x Д мм (например\n"
    "                    1500x6000): файлы ИМЯ-sheet1.dxf, ИМЯ-sheet2.dxf ...\n"
    "                    (и .svg) по листу, в PDF - карта раскроя перед\n"
    "                    шаблоном; детали шире листа делятся на части\n"
    "  --gap ММ          зазор между деталями (по умолчанию 10; плазма от 6,\n"
    "                    газ от 15)\n"
    "  --margin ММ       отступ от края листа (по умолчанию 10)\n"
    "  --max-plate ММ    наибольшая ширина части, на которые делится деталь\n"
    "  --quantity N      число одинаковых отводов, от 1 до 1000 (по умолчанию 1)\n"
    "  --nest-seconds С  наибольшее время раскроя, с (по умолчанию 2)\n"
    "                    (--gap, --margin, --max-plate, --quantity и\n"
    "                    --nest-seconds: только с --sheet; с --batch все\n"
    "                    строки - одно задание, столбец КОЛИЧЕСТВО после\n"
    "                    припусков)\n"
    "  --batch ФАЙЛ      считать отводы из файла (- : стандартный ввод), по\n"
    "                    одному в строке: D,RSR,S,BETA[,N[,ПРИПУСК_ШВА\n"
    "                    [,ПРИПУСК_СТЫКА]]]; строка заголовка и пустые строки\n"
    "                    пропускаются; вывод - JSON Lines, объект на строку\n"
    "  -h, --help        вывести эту справку\n"
    "  --version         вывести версию и лицензию\n"
    "  --                конец параметров: дальше идут поля, даже те, что\n"
    "                    начинаются с '-'\n"
    "\n"
    "Значение пишется следующим аргументом (--paper A3) или через знак\n"
    "равенства (--paper=A3); следующий аргумент, начинающийся с '-', значением\n"
    "не считается.\n"
    "\n"
    "Код возврата: 0 - готово; 1 - ввод отклонен или не число (с --batch: хотя\n"
    "бы одна строка отклонена); 2 - неверный\n"
    "вызов; 3 - не удалось записать файл или вывести отчет; 4 - --script\n"
    "без Kav_ini.txt.\n";

namespace {

// The parser treats exactly these arguments as options.
bool LooksLikeOption(const std::string& arg) { return arg.size() >= 2 && arg[0] == '-'; }

// Walks the arguments once; the first fault ends the walk.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  std::variant<Options, UsageError> Parse() {
    for (at_ = 0; at_ < args_.size() && !error_; ++at_) {
      const std::string& arg = args_[at_];
      if (options_ended_ || !LooksLikeOption(arg)) {
        o_.fields.push_back(arg);
      } else {
        Option(arg);
      }
    }
    if (!error_) CheckCombination();
    if (error_) return *error_;
    return o_;
  }

 private:
  void Option(const std::string& arg) {
    name_ = arg;
    value_.reset();
    if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name_ = arg.substr(0, eq);
      value_ = arg.substr(eq + 1);
    }
    if (name_ == "--") {
      if (value_) {
        Fail("параметр -- не принимает значения");
      } else {
        options_ended_ = true;
      }
    } else if (name_ == "--help" || name_ == "-h") {
      Flag(o_.help);
    } else if (name_ == "--version") {
      Flag(o_.version);
    } else if (name_ == "--script") {
      Flag(o_.script);
    } else if (name_ == "--json") {
      Flag(o_.json);
    } else if (name_ == "--dxf") {
      Flag(o_.dxf);
    } else if (name_ == "--pdf") {
      Flag(o_.pdf);
    } else if (name_ == "--svg") {
      Flag(o_.svg);
    } else if (name_ == "--osmode") {
      if (const auto text = Value()) o_.osmode = ReadSavedOsmode(*text);
    } else if (name_ == "--paper") {
      if (const auto text = Value()) {
        o_.paper = PaperFromName(*text);
        if (!o_.paper) {
          Fail("неизвестный формат бумаги «" + *text +
               "» (A4, A3, A2, A1, A0, Letter, roll-610 или roll-914)");
        }
      }
    } else if (name_ == "--batch") {
      if (const auto text = Value()) o_.batch = *text;
    } else if (name_ == "--segments") {
      if (const auto text = Value()) Take(ParseSegmentCount(*text), o_.segments);
    } else if (name_ == "--seam-allowance") {
      if (const auto text = Value()) Take(ParseSeamAllowance(*text), o_.seam_allowance);
    } else if (name_ == "--joint-allowance") {
      if (const auto text = Value()) Take(ParseJointAllowance(*text), o_.joint_allowance);
    } else if (name_ == "--seams") {
      if (const auto text = Value()) {
        o_.seams = SeamPlacementFromName(*text);
        if (!o_.seams) Fail("неизвестное расположение швов «" + *text + "» (alternate, inner или outer)");
      }
    } else if (name_ == "--sheet") {
      if (const auto text = Value()) Take(ParseSheetSize(*text), o_.sheet);
    } else if (name_ == "--gap") {
      if (const auto text = Value()) Take(ParseSheetLength(*text, "зазор между деталями", false), o_.gap);
    } else if (name_ == "--margin") {
      if (const auto text = Value()) Take(ParseSheetLength(*text, "отступ от края листа", false), o_.margin);
    } else if (name_ == "--max-plate") {
      if (const auto text = Value())
        Take(ParseSheetLength(*text, "наибольший размер заготовки", false), o_.max_plate);
    } else if (name_ == "--quantity") {
      if (const auto text = Value()) Take(ParseQuantity(*text), o_.quantity);
    } else if (name_ == "--nest-seconds") {
      if (const auto text = Value()) Take(ParseNestSeconds(*text), o_.nest_seconds);
    } else {
      Fail("неизвестный параметр «" + arg + "» (поля, начинающиеся с '-', пишите после --)");
    }
  }

  template <typename T>
  void Take(const OrRefusal<T>& parsed, std::optional<T>& target) {
    if (const Refusal* refused = RefusalOf(parsed)) {
      Fail(refused->message);
    } else {
      target = std::get<T>(parsed);
    }
  }

  void Flag(bool& target) {
    if (value_) {
      Fail("параметр " + name_ + " не принимает значения");
    } else {
      target = true;
    }
  }

  // The value after "=", or else the next argument unless it is an option:
  // "--osmode --script" is a forgotten value, not a snap mode.
  std::optional<std::string> Value() {
    if (value_) return value_;
    if (at_ + 1 >= args_.size()) {
      Fail("параметру " + name_ + " нужно значение");
      return std::nullopt;
    }
    const std::string& next = args_[at_ + 1];
    if (LooksLikeOption(next)) {
      Fail("параметру " + name_ + " нужно значение, а за ним идет параметр «" + next + "»");
      return std::nullopt;
    }
    ++at_;
    return next;
  }

  void CheckCombination() {
    if (o_.help || o_.version) return;
    const bool shows_shape = o_.json || o_.layouts() || o_.batch;
    if (o_.paper && !o_.pdf) {
      Fail("параметр --paper действует только вместе с --pdf");
    } else if (o_.osmode && !o_.script) {
      Fail("параметр --osmode действует только вместе с --script");
    } else if (!shows_shape && (o_.seams || o_.seam_allowance || o_.joint_allowance)) {
      Fail(std::string("параметр ") +
           (o_.seams            ? "--seams"
            : o_.seam_allowance ? "--seam-allowance"
                                : "--joint-allowance") +
           " действует только вместе с --json, --dxf, --pdf, --svg или --batch");
    } else if (!o_.sheet && (o_.gap || o_.margin || o_.max_plate || o_.quantity || o_.nest_seconds)) {
      Fail(std::string("параметр ") +
           (o_.gap         ? "--gap"
            : o_.margin    ? "--margin"
            : o_.max_plate ? "--max-plate"
            : o_.quantity  ? "--quantity"
                           : "--nest-seconds") +
           " действует только вместе с --sheet");
    } else if (o_.script && o_.segments.value_or(kDefaultSegments) != kDefaultSegments) {
      Fail("сценарий --script строится только для отвода из 4 звеньев");
    } else if (o_.batch && o_.script) {
      Fail("параметр --script не действует вместе с --batch");
    } else if (o_.batch && !o_.fields.empty()) {
      Fail("с --batch поля D RSR S BETA берутся из файла, а указано еще " + std::to_string(o_.fields.size()));
    } else if (!o_.batch && o_.fields.size() != 4) {
      Fail("нужны четыре поля D RSR S BETA, указано " + std::to_string(o_.fields.size()));
    }
  }

  void Fail(std::string message) { error_ = UsageError{std::move(message)}; }

  const std::vector<std::string>& args_;
  std::size_t at_ = 0;
  Options o_;
  bool options_ended_ = false;
  std::string name_;
  std::optional<std::string> value_;
  std::optional<UsageError> error_;
};

}  // namespace

ElbowShape Options::Shape() const {
  ElbowShape shape;
  shape.segments = segments.value_or(shape.segments);
  shape.seams = seams.value_or(shape.seams);
  shape.seam_allowance = seam_allowance.value_or(shape.seam_allowance);
  shape.joint_allowance = joint_allowance.value_or(shape.joint_allowance);
  return shape;
}

SheetOptions Options::Sheets() const {
  SheetOptions s;
  s.sheet = sheet.value_or(SheetSize{});
  s.gap = gap.value_or(s.gap);
  s.margin = margin.value_or(s.margin);
  s.max_plate = max_plate.value_or(s.max_plate);
  s.nest_seconds = nest_seconds.value_or(s.nest_seconds);
  return s;
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args) {
  return Parser(args).Parse();
}

}  // namespace otvod4::cli
