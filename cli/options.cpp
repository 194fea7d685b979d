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
    "                    в рабочую папку (для любого числа звеньев, с прямыми\n"
    "                    участками, делениями и углом шва; без припусков)\n"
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
    "  --segments N      число звеньев отвода, от 2 до 12 (по умолчанию 4)\n"
    "  --diameter ВИД    что задает D: outer (наружный диаметр, по умолчанию),\n"
    "                    inner (внутренний: наружный = D + 2S) или mean\n"
    "                    (средний по стенке: наружный = D + S)\n"
    "  --radius ВИД      что задает RSR: axis (радиус по оси, по умолчанию),\n"
    "                    throat (по внутренней стороне гиба: по оси = R + D/2)\n"
    "                    или heel (по наружной: по оси = R - D/2)\n"
    "  --tangent-in ММ   прямой участок у входного звена I-1, от 0 до 10000 мм\n"
    "  --tangent-out ММ  прямой участок у выходного звена I-2, от 0 до 10000 мм\n"
    "  --divisions N     число делений разметки по ширине B: кратное 4 от 12\n"
    "                    до 96 (по умолчанию 12) или auto (наименьшее, при\n"
    "                    котором шаг A не больше 50 мм)\n"
    "  --seams ВИД       продольные швы звеньев: alternate (по умолчанию:\n"
    "                    чередуются, первое звено внутри), inner (все внутри),\n"
    "                    outer (все снаружи) или side (сбоку гиба, 90 и 270\n"
    "                    градусов попеременно)\n"
    "  --seam-angle ГРАД шов первого звена под углом от 0 до 360 градусов\n"
    "                    (0 - внутри, 180 - снаружи), каждого следующего на\n"
    "                    180 градусов дальше\n"
    "  --marks ВИД       метки стыковки на четвертях окружности: none (по\n"
    "                    умолчанию), ticks (риски на слое разметки) или\n"
    "                    notches (V-надрезы глубиной 2 мм в контуре)\n"
    "  --seam-allowance ММ   припуск на продольный шов, от 0 до 100 мм\n"
    "  --joint-allowance ММ  припуск на стык звеньев, от 0 до 50 мм\n"
    "                    (--seams, --seam-angle, прямые участки, деления:\n"
    "                    с --json, --dxf, --pdf, --svg, --script или --batch;\n"
    "                    припуски и метки: с --json, --dxf, --pdf, --svg\n"
    "                    или --batch)\n"
    "  --json            вывести результаты одним объектом JSON\n"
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
        if (!o_.seams)
          Fail("неизвестное расположение швов «" + *text + "» (alternate, inner, outer или side)");
      }
    } else if (name_ == "--seam-angle") {
      if (const auto text = Value()) Take(ParseSeamAngle(*text), o_.seam_angle);
    } else if (name_ == "--tangent-in") {
      if (const auto text = Value()) Take(ParseTangent(*text), o_.tangent_in);
    } else if (name_ == "--tangent-out") {
      if (const auto text = Value()) Take(ParseTangent(*text), o_.tangent_out);
    } else if (name_ == "--divisions") {
      if (const auto text = Value()) Take(ParseDivisions(*text), o_.divisions);
    } else if (name_ == "--marks") {
      if (const auto text = Value()) {
        o_.marks = MatchMarksFromName(*text);
        if (!o_.marks) Fail("неизвестный вид меток «" + *text + "» (none, ticks или notches)");
      }
    } else if (name_ == "--diameter") {
      if (const auto text = Value()) {
        o_.diameter_basis = DiameterBasisFromName(*text);
        if (!o_.diameter_basis) Fail("неизвестный вид диаметра «" + *text + "» (outer, inner или mean)");
      }
    } else if (name_ == "--radius") {
      if (const auto text = Value()) {
        o_.radius_basis = RadiusBasisFromName(*text);
        if (!o_.radius_basis) Fail("неизвестный вид радиуса «" + *text + "» (axis, throat или heel)");
      }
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
    } else if (!shows_shape && (o_.seam_allowance || o_.joint_allowance || o_.marks ||
                                (!o_.script && (o_.seams || o_.seam_angle || o_.tangent_in ||
                                                o_.tangent_out || o_.divisions)))) {
      const char* name = o_.seam_allowance    ? "--seam-allowance"
                         : o_.joint_allowance ? "--joint-allowance"
                         : o_.marks           ? "--marks"
                         : o_.seams           ? "--seams"
                         : o_.seam_angle      ? "--seam-angle"
                         : o_.tangent_in      ? "--tangent-in"
                         : o_.tangent_out     ? "--tangent-out"
                                              : "--divisions";
      const bool drawn_by_script = !o_.seam_allowance && !o_.joint_allowance && !o_.marks;
      Fail(std::string("параметр ") + name + " действует только вместе с --json, --dxf, --pdf, --svg" +
           (drawn_by_script ? ", --script" : "") + " или --batch");
    } else if (o_.seams && o_.seam_angle) {
      Fail("параметры --seams и --seam-angle не действуют вместе");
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
  if (seam_angle) {
    shape.seams = SeamPlacement::kAngle;
    shape.seam_angle = *seam_angle;
  }
  shape.tangent_in = tangent_in.value_or(shape.tangent_in);
  shape.tangent_out = tangent_out.value_or(shape.tangent_out);
  shape.divisions = divisions.value_or(shape.divisions);
  shape.marks = marks.value_or(shape.marks);
  shape.diameter_basis = diameter_basis.value_or(shape.diameter_basis);
  shape.radius_basis = radius_basis.value_or(shape.radius_basis);
  return shape;
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args) {
  return Parser(args).Parse();
}

}  // namespace otvod4::cli
