#include "cli/option_table.h"

#include <algorithm>

#include "common/settings_file.h"

namespace otvod4::cli {
namespace {

template <typename T>
std::optional<Refusal> Store(const OrRefusal<T>& parsed, std::optional<T>& target) {
  if (const Refusal* refused = RefusalOf(parsed)) return *refused;
  target = std::get<T>(parsed);
  return std::nullopt;
}

// A flag's row: sets one member of Options.
template <bool Options::*member>
std::optional<Refusal> SetFlag(Options& o, std::string_view /*value*/) {
  o.*member = true;
  return std::nullopt;
}

const OptionRow kRows[] = {
    {"--script", "", OptionKind::kFlag, "", "",
     "записать еще и сценарий САПР DxRSRxSxBETA.scr\n"
     "в рабочую папку (любое число звеньев, с прямыми\n"
     "участками, делениями и углом шва; без припусков)",
     SetFlag<&Options::script>},
    {"--osmode", "", OptionKind::kValue, "ТЕКСТ", "TEXT",
     "режим привязки для последней строки сценария (только\n"
     "с --script); из текста берется то же, что из первой\n"
     "строки Kav_ini.txt: до перевода строки или Ctrl-Z,\n"
     "не больше 10 байт, одиночный CR пропускается;\n"
     "без --osmode - первая строка ./Kav_ini.txt",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.osmode = ReadSavedOsmode(std::string(text));
       return std::nullopt;
     }},
    {"--dxf", "", OptionKind::kFlag, "", "", "записать раскладку для резки в DXF (R12)",
     SetFlag<&Options::dxf>},
    {"--pdf", "", OptionKind::kFlag, "", "", "записать шаблон для печати в натуральную величину в PDF",
     SetFlag<&Options::pdf>},
    {"--paper", "", OptionKind::kValue, "ИМЯ", "NAME",
     "бумага шаблона PDF (только с --pdf): A4 (по умолчанию),\n"
     "A3, A2, A1, A0, Letter, roll-610 или roll-914 (рулон\n"
     "шириной 610 или 914 мм)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.paper = PaperFromName(NameKey(text));
       if (o.paper) return std::nullopt;
       return Refusal{"неизвестный формат бумаги «" + std::string(text) +
                      "» (A4, A3, A2, A1, A0, Letter, roll-610 или roll-914)"};
     }},
    {"--calibration", "", OptionKind::kValue, "X[xY]", "X[xY]",
     "калибровка принтера (только с --pdf): длины в мм,\n"
     "намеренные на печати по двум полоскам 100 мм, по\n"
     "ширине и высоте листа (одна - для обеих), от 90 до\n"
     "110, не больше двух знаков после запятой, например\n"
     "98,6x100,4; шаблон печатается в 100/X и 100/Y",
     [](Options& o, std::string_view text) { return Store(ParseCalibration(text), o.calibration); }},
    {"--labels", "", OptionKind::kValue, "ВИД", "text|strokes|none",
     "подписи в DXF и SVG: text (по умолчанию: тексты),\n"
     "strokes (линии на слое ENGRAVE для разметки, без\n"
     "текстов) или none (без подписей)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.labels = DxfLabelsFromName(NameKey(text));
       if (o.labels) return std::nullopt;
       return Refusal{"неизвестный вид подписей «" + std::string(text) + "» (text, strokes или none)"};
     }},
    {"--svg", "", OptionKind::kFlag, "", "", "записать раскладку в SVG (1 единица = 1 мм)",
     SetFlag<&Options::svg>},
    {"--segments", "", OptionKind::kValue, "N", "N", "число звеньев отвода, от 2 до 12 (по умолчанию 4)",
     [](Options& o, std::string_view text) { return Store(ParseSegmentCount(text), o.segments); }},
    {"--diameter", "", OptionKind::kValue, "ВИД", "outer|inner|mean",
     "что задает D: outer (наружный диаметр, по умолчанию),\n"
     "inner (внутренний: наружный = D + 2S) или mean\n"
     "(средний по стенке: наружный = D + S)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.diameter_basis = DiameterBasisFromName(NameKey(text));
       if (o.diameter_basis) return std::nullopt;
       return Refusal{"неизвестный вид диаметра «" + std::string(text) + "» (outer, inner или mean)"};
     }},
    {"--radius", "", OptionKind::kValue, "ВИД", "axis|throat|heel",
     "что задает RSR: axis (радиус по оси, по умолчанию),\n"
     "throat (по внутренней стороне гиба: по оси = R + D/2)\n"
     "или heel (по наружной: по оси = R - D/2)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.radius_basis = RadiusBasisFromName(NameKey(text));
       if (o.radius_basis) return std::nullopt;
       return Refusal{"неизвестный вид радиуса «" + std::string(text) + "» (axis, throat или heel)"};
     }},
    {"--tangent-in", "", OptionKind::kValue, "ММ", "MM",
     "прямой участок у входного звена I-1, от 0 до 10000 мм",
     [](Options& o, std::string_view text) { return Store(ParseTangent(text), o.tangent_in); }},
    {"--tangent-out", "", OptionKind::kValue, "ММ", "MM",
     "прямой участок у выходного звена I-2, от 0 до 10000 мм",
     [](Options& o, std::string_view text) { return Store(ParseTangent(text), o.tangent_out); }},
    {"--divisions", "", OptionKind::kValue, "N", "N|auto",
     "число делений разметки по ширине B: кратное 4 от 12\n"
     "до 96 (по умолчанию 12) или auto (наименьшее, до 400,\n"
     "при котором шаг A не больше 50 мм)",
     [](Options& o, std::string_view text) { return Store(ParseDivisions(NameKey(text)), o.divisions); }},
    {"--seams", "", OptionKind::kValue, "ВИД", "alternate|inner|outer|side",
     "продольные швы звеньев: alternate (по умолчанию:\n"
     "чередуются, первое звено внутри), inner (все внутри)\n"
     "outer (все снаружи) или side (сбоку гиба: 90 и 270\n"
     "градусов попеременно)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.seams = SeamPlacementFromName(NameKey(text));
       if (o.seams) return std::nullopt;
       return Refusal{"неизвестное расположение швов «" + std::string(text) + "» (" +
                      SeamPlacementNameList() + ")"};
     }},
    {"--seam-angle", "", OptionKind::kValue, "ГРАД", "DEG",
     "шов первого звена под углом от 0 до 360 градусов\n"
     "(0 - внутри, 180 - снаружи), каждого следующего на\n"
     "180 градусов дальше; не вместе с --seams",
     [](Options& o, std::string_view text) { return Store(ParseSeamAngle(text), o.seam_angle); }},
    {"--marks", "", OptionKind::kValue, "ВИД", "none|ticks|notches",
     "метки стыковки на четвертях окружности: none (по\n"
     "умолчанию), ticks (риски на слое разметки) или\n"
     "notches (V-надрезы глубиной 2 мм в контуре)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.marks = MatchMarksFromName(NameKey(text));
       if (o.marks) return std::nullopt;
       return Refusal{"неизвестный вид меток «" + std::string(text) + "» (none, ticks или notches)"};
     }},
    {"--seam-allowance", "", OptionKind::kValue, "ММ", "MM",
     "припуск на продольный шов, от 0 до 100 мм и не\n"
     "шире развертки B",
     [](Options& o, std::string_view text) { return Store(ParseSeamAllowance(text), o.seam_allowance); }},
    {"--joint-allowance", "", OptionKind::kValue, "ММ", "MM",
     "припуск на стык звеньев, от 0 до 50 мм, по линиям\n"
     "разметки на каждой из двух кромок стыка: нахлест L -\n"
     "припуск L/2\n"
     "(швы, прямые участки, деления: с --json, --dxf, --pdf,\n"
     "--svg, --script или --batch; припуски и метки: с --json,\n"
     "--dxf, --pdf, --svg или --batch)",
     [](Options& o, std::string_view text) { return Store(ParseJointAllowance(text), o.joint_allowance); }},
    {"--preset", "", OptionKind::kValue, "ИМЯ", "ost-36-21-77:DU:ANGLE",
     "типоразмер отвода по ОСТ 36-21-77: ost-36-21-77:DU:ANGLE,\n"
     "DU 500, 600, 800, 1000, 1200 или 1400, ANGLE 30, 45, 60\n"
     "или 90; задает D (наружный), RSR (до оси), BETA и число\n"
     "звеньев, полем указывается только S (без него - первая\n"
     "толщина стандарта); --diameter и --radius с ним - только\n"
     "outer и axis",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       const auto found = FindPreset(NameKey(text));
       if (RefusalOf(found)) return Refusal{UnknownPresetMessage(text)};  // as typed, not as looked up
       o.preset = std::get<const StandardBend*>(found);
       return std::nullopt;
     }},
    {"--json", "", OptionKind::kFlag, "", "", "вывести результаты одним объектом JSON",
     SetFlag<&Options::json>},
    {"--sheet", "", OptionKind::kValue, "ШxД", "WIDTHxLENGTH",
     "раскроить детали на листах Ш x Д мм (например\n"
     "1500x6000): файлы ИМЯ-sheet1.dxf, ИМЯ-sheet2.dxf ...\n"
     "(и .svg) по листу; детали, не помещающиеся на лист,\n"
     "делятся на части",
     [](Options& o, std::string_view text) { return Store(ParseSheetSize(text), o.sheet); }},
    {"--gap", "", OptionKind::kValue, "ММ", "MM",
     "зазор между деталями (по умолчанию 10; плазма от 6,\n"
     "газ от 15)",
     [](Options& o, std::string_view text) { return Store(ParseSheetGap(text), o.gap); }},
    {"--margin", "", OptionKind::kValue, "ММ", "MM", "отступ от края листа (по умолчанию 10)",
     [](Options& o, std::string_view text) { return Store(ParseSheetMargin(text), o.margin); }},
    {"--max-plate", "", OptionKind::kValue, "ММ", "MM", "наибольшая ширина части, на которые делится деталь",
     [](Options& o, std::string_view text) {
       return Store(ParseSheetLength(text, "наибольший размер заготовки", false), o.max_plate);
     }},
    {"--quantity", "", OptionKind::kValue, "N", "N",
     "число одинаковых отводов, от 1 до 1000 (по умолчанию 1)",
     [](Options& o, std::string_view text) { return Store(ParseQuantity(text), o.quantity); }},
    {"--nest-seconds", "", OptionKind::kValue, "С", "SECONDS",
     "наибольшее время раскроя по контуру, с процессора\n"
     "(по умолчанию 2); --gap, --margin, --max-plate,\n"
     "--quantity и --nest-seconds: только с --sheet",
     [](Options& o, std::string_view text) { return Store(ParseNestSeconds(text), o.nest_seconds); }},
    {"--batch", "", OptionKind::kValue, "ФАЙЛ", "FILE",
     "считать отводы из файла (- : стандартный ввод), по\n"
     "одному в строке: D,RSR,S,BETA[,N[,ПРИПУСК_ШВА\n"
     "[,ПРИПУСК_СТЫКА[,ЧИСЛО]]]] (ЧИСЛО отводов строки\n"
     "для --sheet), или через точку с запятой, и тогда\n"
     "десятичный разделитель - запятая; строка заголовка и\n"
     "пустые строки (и ;;;;) пропускаются; файл в UTF-8 или\n"
     "Windows-1251; вывод - JSON Lines, объект на строку; в\n"
     "поток ошибок - каждая отклоненная строка и итог",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.batch = std::string(text);
       return std::nullopt;
     }},
    {"--help", "-h", OptionKind::kFlag, "", "", "вывести эту справку", SetFlag<&Options::help>},
    {"--version", "", OptionKind::kFlag, "", "", "вывести версию и лицензию", SetFlag<&Options::version>},
    {"--", "", OptionKind::kEndOfOptions, "", "",
     "конец параметров: дальше идут поля, даже те, что\n"
     "начинаются с '-'",
     nullptr},
};

constexpr std::string_view kUsageHead =
    "Использование: otvod4-cli [параметры] [--] D RSR S BETA\n"
    "\n"
    "       otvod4-cli [параметры] --batch ФАЙЛ\n"
    "\n"
    "       otvod4-cli [параметры] --preset ИМЯ [--] [S]\n"
    "\n"
    "Считает развертки сегментного цилиндрического отвода и выводит отчет.\n"
    "D, RSR и S в миллиметрах, BETA в градусах (от 15 до 90). Каждое число\n"
    "здесь пишется с точкой или с запятой, тысячи можно отделять пробелом\n"
    "(1 020,5); поля проверяются так же, как поля окна.\n"
    "\n"
    "Параметры:\n";

constexpr std::string_view kUsageTail =
    "\n"
    "Значение пишется следующим аргументом (--paper A3) или через знак\n"
    "равенства (--paper=A3); следующий аргумент, начинающийся с '-', значением\n"
    "не считается; параметр со значением указывается не больше одного раза.\n"
    "\n"
    "Код возврата: 0 - готово; 1 - ввод отклонен или не число (с --batch: хотя\n"
    "бы одна строка отклонена); 2 - неверный\n"
    "вызов; 3 - не удалось записать файл, вывести отчет или прочитать файл\n"
    "--batch; 4 - --script без Kav_ini.txt.\n";

// The help's first column, the spellings and the placeholder, is this wide;
// a longer one is followed by two spaces.
constexpr std::size_t kHelpColumn = 20;

// Characters, not bytes: the placeholders are Cyrillic.
std::size_t Width(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void AppendRow(std::string& out, const OptionRow& row) {
  std::string left = "  ";
  if (!row.short_name.empty()) left.append(row.short_name).append(", ");
  left.append(row.name);
  if (!row.placeholder.empty()) left.append(" ").append(row.placeholder);
  const std::size_t width = Width(left);
  left.append(width + 2 <= kHelpColumn ? kHelpColumn - width : 2, ' ');
  std::string_view help = row.help;
  for (bool first = true; !help.empty() || first; first = false) {
    const std::size_t end = std::min(help.find('\n'), help.size());
    out.append(first ? left : std::string(kHelpColumn, ' ')).append(help.substr(0, end)).append("\n");
    help.remove_prefix(std::min(end + 1, help.size()));
  }
}

}  // namespace

std::span<const OptionRow> OptionTable() { return kRows; }

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kRows) {
    if (row.name == name || (!row.short_name.empty() && row.short_name == name)) return &row;
  }
  return nullptr;
}

std::string NameKey(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string key(text);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string UsageText() {
  std::string out(kUsageHead);
  for (const OptionRow& row : kRows) AppendRow(out, row);
  out.append(kUsageTail);
  return out;
}

}  // namespace otvod4::cli
