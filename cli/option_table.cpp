/*
 * Holds the command line's option table and builds the --help text from it. Each row gives a long
 * spelling and an optional short one, a kind, the Russian placeholder --help shows, the
 * placeholder the manual page shows, the Russian help paragraph, and a setter. The setter reads
 * the value into Options or returns a Refusal. Help paragraphs that quote limits or word lists are
 * filled at start from the included headers' constants and word tables, so they follow any change
 * there. FindOption finds a row by spelling, NameKey turns typed words into lookup keys, and
 * UsageText lays the rows out in table order between a fixed head and tail.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "calc/input_rules.h"
#include "cli/pipe_options.h"
#include "common/figure_text.h"
#include "common/saved_osmode.h"
#include "common/settings_file.h"
#include "common/typed_number.h"
#include "common/word_table.h"
#include "layout/mitre_pressure.h"
#include "layout/pipe_cut.h"
#include "layout/reducing_elbow.h"

namespace otvod4::cli {
namespace {

// Copies a parsed value into its Options member, or passes the parser's refusal on unchanged. On
// refusal the member keeps its previous value.
template <typename T>
std::optional<Refusal> Store(const OrRefusal<T>& parsed, std::optional<T>& target) {
  if (const Refusal* refused = RefusalOf(parsed)) return *refused;
  target = std::get<T>(parsed);
  return std::nullopt;
}

// A word of one of the words' tables (common/word_table.h), or the refusal
// that names them all: "неизвестный вид меток «x» (none, ticks или notches)".
template <typename T>
std::optional<Refusal> StoreWord(std::optional<T> word, std::string_view what, std::string_view text,
                                 const std::string& words, std::optional<T>& target) {
  // On refusal the target keeps its old value. The message quotes the text as typed, not the
  // NameKey form that was looked up.
  if (!word) return Refusal{std::string(what) + " «" + std::string(text) + "» (" + words + ")"};
  target = word;
  return std::nullopt;
}

// The placeholder of a word option: "outer|inner|mean".
template <typename Rows>
std::string Choices(const Rows& rows) {
  // NameList(rows) joins the last pair with " или ", as in the refusal example above. Setting both
  // separators to "|" gives the placeholder an even form instead.
  return NameList(rows, "|", "|");
}

std::string Whole(double value) { return WholeFigureText(value); }

// "610 или 914": the widths of the rolls.
std::string RollWidths() {
  std::string widths;
  for (const PaperRow& row : kPaperRows) {
    // A nonzero height marks a sheet rather than a roll, so the row is skipped.
    if (row.height != 0) continue;
    // The separator goes only between widths, never before the first one.
    if (!widths.empty()) widths += " или ";
    widths += Whole(row.width);
  }
  return widths;
}

// The help's paragraphs that name a words' table or a limit, filled from
// them once at start; the rows below view them, so they come first.
const std::string kPaperWords = NameList(kPaperRows);
// The first row is named as the default and the rest are listed after it. kPaperRows must
// therefore be non-empty and keep its default first.
const std::string kPaperHelp = Filled(
    "бумага шаблона PDF (только с --pdf): {} (по умолчанию),\n"
    "{} (рулон\n"
    "шириной {} мм)",
    {kPaperRows[0].name, NameList(std::span(kPaperRows).subspan(1)), RollWidths()});
// The byte limit is filled from kSavedOsmodeMaxLength, so the help follows that constant.
const std::string kOsmodeHelp = Filled(
    "режим привязки для последней строки сценария (только\n"
    "с --script); из текста берется то же, что из первой\n"
    "строки Kav_ini.txt: до перевода строки или Ctrl-Z,\n"
    "не больше {} байт, одиночный CR пропускается;\n"
    "без --osmode - первая строка ./Kav_ini.txt",
    {std::to_string(kSavedOsmodeMaxLength)});
// Lengths and bounds held as doubles print through WholeFigureText. Integer counts, as for
// segments and divisions, go through std::to_string.
const std::string kCalibrationHelp = Filled(
    "калибровка принтера (только с --pdf): длины в мм,\n"
    "намеренные на печати по двум полоскам {} мм, по\n"
    "ширине и высоте листа (одна - для обеих), от {} до\n"
    "{}, не больше двух знаков после запятой, например\n"
    "98,6x100,4; шаблон печатается в 100/X и 100/Y",
    {Whole(kCheckBarLength), Whole(kMinCalibration), Whole(kMaxCalibration)});
// Each Choices and Words pair differs only in separators. Choices is the manual page's
// placeholder; Words goes into the refusal message.
const std::string kLabelsChoices = Choices(kDxfLabelsRows);
const std::string kLabelsWords = NameList(kDxfLabelsRows);
// Names are picked by enum value through RowOf, not by position, so reordering the rows cannot
// mislabel the default. The layer name is filled from kDxfEngraveLayer.
const std::string kLabelsHelp = Filled(
    "подписи в DXF и SVG: {} (по умолчанию: тексты),\n"
    "{} (линии на слое {} для разметки, без\n"
    "текстов) или {} (без подписей)",
    {RowOf(kDxfLabelsRows, DxfLabels::kText).name, RowOf(kDxfLabelsRows, DxfLabels::kStrokes).name,
     kDxfEngraveLayer, RowOf(kDxfLabelsRows, DxfLabels::kNone).name});
const std::string kSegmentsHelp =
    Filled("число звеньев отвода, от {} до {} (по умолчанию {})",
           {std::to_string(kMinSegments), std::to_string(kMaxSegments), std::to_string(kDefaultSegments)});
const std::string kDiameterChoices = Choices(kDiameterBasisRows);
const std::string kDiameterWords = NameList(kDiameterBasisRows);
const std::string kDiameterHelp = Filled(
    "что задает D: {} (наружный диаметр, по умолчанию),\n"
    "{} (внутренний: наружный = D + 2S) или {}\n"
    "(средний по стенке: наружный = D + S)",
    {RowOf(kDiameterBasisRows, DiameterBasis::kOuter).name,
     RowOf(kDiameterBasisRows, DiameterBasis::kInner).name,
     RowOf(kDiameterBasisRows, DiameterBasis::kMean).name});
const std::string kRadiusChoices = Choices(kRadiusBasisRows);
const std::string kRadiusWords = NameList(kRadiusBasisRows);
const std::string kRadiusHelp = Filled(
    "что задает RSR: {} (радиус по оси, по умолчанию),\n"
    "{} (по внутренней стороне гиба: по оси = R + D/2)\n"
    "или {} (по наружной: по оси = R - D/2)",
    {RowOf(kRadiusBasisRows, RadiusBasis::kAxis).name, RowOf(kRadiusBasisRows, RadiusBasis::kThroat).name,
     RowOf(kRadiusBasisRows, RadiusBasis::kHeel).name});
const std::string kTangentInHelp =
    Filled("прямой участок у входного звена I-1, от 0 до {} мм", {Whole(kMaxTangent)});
const std::string kTangentOutHelp =
    Filled("прямой участок у выходного звена I-2, от 0 до {} мм", {Whole(kMaxTangent)});
// The text lists its own word, auto. The row's setter passes NameKey of the text to
// ParseDivisions, so "AUTO" and " auto " read the same.
const std::string kDivisionsHelp = Filled(
    "число делений разметки по ширине B: кратное 4 от {}\n"
    "до {} (по умолчанию {}) или auto (наименьшее, до {},\n"
    "при котором шаг A не больше {} мм)",
    {std::to_string(kMinDivisions), std::to_string(kMaxDivisions), std::to_string(kDefaultDivisions),
     std::to_string(kMaxAutoDivisions), Whole(kAutoStep)});
const std::string kSeamsChoices = Choices(kNamedSeamPlacementRows);
// Names come from SeamPlacementName rather than RowOf, and the placeholder comes from
// kNamedSeamPlacementRows. No word list is kept for this option, because its setter calls
// SeamPlacementNameList() instead.
const std::string kSeamsHelp = Filled(
    "продольные швы звеньев: {} (по умолчанию:\n"
    "чередуются, первое звено внутри), {} (все внутри)\n"
    "{} (все снаружи) или {} (сбоку гиба: 90 и 270\n"
    "градусов попеременно)",
    {SeamPlacementName(SeamPlacement::kAlternate), SeamPlacementName(SeamPlacement::kInner),
     SeamPlacementName(SeamPlacement::kOuter), SeamPlacementName(SeamPlacement::kSide)});
const std::string kSeamAngleHelp = Filled(
    "шов первого звена под углом от 0 до {} градусов\n"
    "(0 - внутри, 180 - снаружи), каждого следующего на\n"
    "180 градусов дальше; не вместе с --seams",
    {Whole(kMaxSeamAngle)});
const std::string kMarksChoices = Choices(kMatchMarksRows);
const std::string kMarksWords = NameList(kMatchMarksRows);
const std::string kMarksHelp = Filled(
    "метки стыковки на четвертях окружности: {} (по\n"
    "умолчанию), {} (риски на слое разметки) или\n"
    "{} (V-надрезы глубиной {} мм в контуре)",
    {MatchMarksName(MatchMarks::kNone), MatchMarksName(MatchMarks::kTicks),
     MatchMarksName(MatchMarks::kNotches), Whole(kNotchDepth)});
const std::string kSeamAllowanceHelp = Filled(
    "припуск на продольный шов, от 0 до {} мм и не\n"
    "шире развертки B",
    {Whole(kMaxSeamAllowance)});
// The closing parenthesis speaks for the seam, tangent, division, allowance and mark rows above
// it, not for this option alone.
const std::string kJointAllowanceHelp = Filled(
    "припуск на стык звеньев, от 0 до {} мм, по линиям\n"
    "разметки на каждой из двух кромок стыка: нахлест L -\n"
    "припуск L/2\n"
    "(швы, прямые участки, деления: с --json, --dxf, --pdf,\n"
    "--svg, --script или --batch; припуски и метки: с --json,\n"
    "--dxf, --pdf, --svg или --batch)",
    {Whole(kMaxJointAllowance)});
const std::string kRootGapHelp = Filled(
    "зазор в корне шва каждого стыка, от 0 до {} мм (по\n"
    "умолчанию 0), по нормали к плоскости стыка: каждая\n"
    "кромка отходит на половину зазора, угол отвода и\n"
    "длины от центра до торцов те же",
    {Whole(kMaxRootGap)});
const std::string kGapHelp = Filled(
    "зазор между деталями (по умолчанию {}; плазма от 6,\n"
    "газ от 15)",
    {Whole(kDefaultSheetGap)});
const std::string kMarginHelp =
    Filled("отступ от края листа (по умолчанию {})", {Whole(kDefaultSheetMargin)});
const std::string kQuantityHelp =
    Filled("число одинаковых отводов, от 1 до {} (по умолчанию 1)", {std::to_string(kMaxQuantity)});
// Its last two lines likewise speak for --gap, --margin, --max-plate and --quantity, which all
// come before it in the table.
const std::string kNestSecondsHelp = Filled(
    "наибольшее время раскроя по контуру, с процессора\n"
    "(по умолчанию {}); --gap, --margin, --max-plate,\n"
    "--quantity и --nest-seconds: только с --sheet",
    {Whole(kDefaultNestSeconds)});

const std::string kKerfHelp = Filled("ширина реза, от 0 до {} мм (по умолчанию 0)", {Whole(kMaxPipeKerf)});
const std::string kBevelHelp = Filled(
    "угол скоса кромки каждой половины V-образной разделки\n"
    "под сварку, от 0 до {} градусов (по умолчанию 0: без\n"
    "скоса)",
    {Whole(kMaxBevel)});
const std::string kCorrosionHelp =
    Filled("прибавка на коррозию c, от 0 до {} мм и меньше S", {Whole(kMaxCorrosion)});

// Only the two basis names are filled. The sizes and angles are literal text, not drawn from a
// table.
const std::string kPresetHelp = Filled(
    "типоразмер отвода по ОСТ 36-21-77: ost-36-21-77:DU:ANGLE,\n"
    "DU 500, 600, 800, 1000, 1200 или 1400, ANGLE 30, 45, 60\n"
    "или 90; задает D (наружный), RSR (до оси), BETA и число\n"
    "звеньев, полем указывается только S (без него - первая\n"
    "толщина стандарта); --diameter и --radius с ним - только\n"
    "{} и {}",
    {DiameterBasisName(DiameterBasis::kOuter), RadiusBasisName(RadiusBasis::kAxis)});

const std::string kConeHelp = Filled(
    "переход с D на D2 вместо отвода, концентрический\n"
    "(или с --eccentric): поля D S (или D RSR S BETA, RSR\n"
    "и BETA не учитываются), D2 на той же базе --diameter;\n"
    "нужен --length или --half-angle; с --json, --dxf,\n"
    "--svg, --pdf и --sheet; полуугол больше {} градусов -\n"
    "предупреждение",
    {Whole(kConeWarningHalfAngle)});
// This is a plain literal: its bounds, 0 and 90 degrees, are fixed, so nothing needs filling.
const std::string kHalfAngleHelp =
    "полуугол конуса вместо --length, больше 0 и меньше 90\n"
    "градусов (у эксцентрического - наклон косой стороны\n"
    "к плоской)";
const std::string kFlatSideChoices = Choices(kFlatSideRows);
const std::string kFlatSideWords = NameList(kFlatSideRows);
const std::string kFlatSideHelp = Filled(
    "плоская сторона эксцентрического перехода: {} (снизу,\n"
    "по умолчанию) или {} (сверху)",
    {RowOf(kFlatSideRows, FlatSide::kBottom).name, RowOf(kFlatSideRows, FlatSide::kTop).name});

// A number's text kept as typed, once it reads as a number.
std::optional<Refusal> StoreText(std::string_view text, std::string_view what,
                                 std::optional<std::string>& target) {
  const OrRefusal<double> value = TypedValue(text, what);
  if (const Refusal* refused = RefusalOf(value)) return *refused;
  target = std::string(text);
  return std::nullopt;
}

// A flag's row: sets one member of Options.
template <bool Options::*member>
std::optional<Refusal> SetFlag(Options& o, std::string_view /*value*/) {
  o.*member = true;
  return std::nullopt;
}

// Row order is the order of --help and, per option_manual.h, of the manual page. A setter returns
// nullopt once it has stored the value, and a Refusal otherwise. Only the "--" row has no setter.
const OptionRow kRows[] = {
    {"--script", "", OptionKind::kFlag, "", "",
     "записать еще и сценарий САПР DxRSRxSxBETA.scr\n"
     "в рабочую папку (любое число звеньев, с прямыми\n"
     "участками, делениями и углом шва; без припусков)",
     SetFlag<&Options::script>},
    {"--osmode", "", OptionKind::kValue, "ТЕКСТ", "TEXT", kOsmodeHelp,
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       // This setter never refuses: the text goes to ReadSavedOsmode as a std::string, and
       // whatever it returns is kept.
       o.osmode = ReadSavedOsmode(std::string(text));
       return std::nullopt;
     }},
    {"--dxf", "", OptionKind::kFlag, "", "", "записать раскладку для резки в DXF (R12)",
     SetFlag<&Options::dxf>},
    {"--pdf", "", OptionKind::kFlag, "", "", "записать шаблон для печати в натуральную величину в PDF",
     SetFlag<&Options::pdf>},
    {"--paper", "", OptionKind::kValue, "ИМЯ", "NAME", kPaperHelp,
     [](Options& o, std::string_view text) {
       // NameKey trims and lowercases before the lookup, so " a3 " and "A3" find the same row.
       return StoreWord(PaperFromName(NameKey(text)), "неизвестный формат бумаги", text, kPaperWords,
                        o.paper);
     }},
    {"--calibration", "", OptionKind::kValue, "X[xY]", "X[xY]", kCalibrationHelp,
     [](Options& o, std::string_view text) { return Store(ParseCalibration(text), o.calibration); }},
    {"--labels", "", OptionKind::kValue, "ВИД", kLabelsChoices, kLabelsHelp,
     [](Options& o, std::string_view text) {
       return StoreWord(DxfLabelsFromName(NameKey(text)), "неизвестный вид подписей", text, kLabelsWords,
                        o.labels);
     }},
    {"--svg", "", OptionKind::kFlag, "", "", "записать раскладку в SVG (1 единица = 1 мм)",
     SetFlag<&Options::svg>},
    {"--stl", "", OptionKind::kFlag, "", "",
     "записать собранный отвод телом стенки в STL\n"
     "(двоичный, мм; звенья одно за другим)",
     SetFlag<&Options::stl>},
    {"--obj", "", OptionKind::kFlag, "", "",
     "записать собранный отвод в OBJ (мм), звено -\n"
     "отдельный объект I-1, II-1 ... I-2",
     SetFlag<&Options::obj>},
    {"--segments", "", OptionKind::kValue, "N", "N", kSegmentsHelp,
     [](Options& o, std::string_view text) { return Store(ParseSegmentCount(text), o.segments); }},
    {"--diameter", "", OptionKind::kValue, "ВИД", kDiameterChoices, kDiameterHelp,
     [](Options& o, std::string_view text) {
       return StoreWord(DiameterBasisFromName(NameKey(text)), "неизвестный вид диаметра", text,
                        kDiameterWords, o.diameter_basis);
     }},
    {"--radius", "", OptionKind::kValue, "ВИД", kRadiusChoices, kRadiusHelp,
     [](Options& o, std::string_view text) {
       return StoreWord(RadiusBasisFromName(NameKey(text)), "неизвестный вид радиуса", text, kRadiusWords,
                        o.radius_basis);
     }},
    {"--outlet-diameter", "", OptionKind::kValue, "D2", "D2",
     "отвод с переходом: диаметр выхода (D - вход), на той же\n"
     "основе, что и D; звенья из одного конуса",
     [](Options& o, std::string_view text) { return Store(ParseOutletDiameter(text), o.outlet_diameter); }},
    {"--tangent-in", "", OptionKind::kValue, "ММ", "MM", kTangentInHelp,
     [](Options& o, std::string_view text) { return Store(ParseTangent(text), o.tangent_in); }},
    {"--tangent-out", "", OptionKind::kValue, "ММ", "MM", kTangentOutHelp,
     [](Options& o, std::string_view text) { return Store(ParseTangent(text), o.tangent_out); }},
    {"--divisions", "", OptionKind::kValue, "N", "N|auto", kDivisionsHelp,
     [](Options& o, std::string_view text) { return Store(ParseDivisions(NameKey(text)), o.divisions); }},
    {"--seams", "", OptionKind::kValue, "ВИД", kSeamsChoices, kSeamsHelp,
     [](Options& o, std::string_view text) {
       // Unlike the other word rows, this one builds its list through SeamPlacementNameList() on
       // each call rather than from a kept string.
       return StoreWord(SeamPlacementFromName(NameKey(text)), "неизвестное расположение швов", text,
                        SeamPlacementNameList(), o.seams);
     }},
    {"--seam-angle", "", OptionKind::kValue, "ГРАД", "DEG", kSeamAngleHelp,
     [](Options& o, std::string_view text) { return Store(ParseSeamAngle(text), o.seam_angle); }},
    {"--marks", "", OptionKind::kValue, "ВИД", kMarksChoices, kMarksHelp,
     [](Options& o, std::string_view text) {
       return StoreWord(MatchMarksFromName(NameKey(text)), "неизвестный вид меток", text, kMarksWords,
                        o.marks);
     }},
    {"--seam-allowance", "", OptionKind::kValue, "ММ", "MM", kSeamAllowanceHelp,
     [](Options& o, std::string_view text) { return Store(ParseSeamAllowance(text), o.seam_allowance); }},
    {"--joint-allowance", "", OptionKind::kValue, "ММ", "MM", kJointAllowanceHelp,
     [](Options& o, std::string_view text) { return Store(ParseJointAllowance(text), o.joint_allowance); }},
    {"--root-gap", "", OptionKind::kValue, "ММ", "MM", kRootGapHelp,
     [](Options& o, std::string_view text) { return Store(ParseRootGap(text), o.root_gap); }},
    {"--common-cut", "", OptionKind::kFlag, "", "",
     "общий рез: соседние детали стоят вплотную на общей\n"
     "кривой стыка, она режется один раз (слой COMMON в DXF);\n"
     "отчет называет сэкономленную длину реза; с --sheet\n"
     "детали отвода стоят на листе блоком; не с --marks notches",
     SetFlag<&Options::common_cut>},
    {"--preset", "", OptionKind::kValue, "ИМЯ", "ost-36-21-77:DU:ANGLE", kPresetHelp,
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       const auto found = FindPreset(NameKey(text));
       if (RefusalOf(found)) return Refusal{UnknownPresetMessage(text)};  // as typed, not as looked up
       // The variant holds a pointer to the matched standard bend, and Options keeps that pointer.
       o.preset = std::get<const StandardBend*>(found);
       return std::nullopt;
     }},
    {"--cone", "", OptionKind::kValue, "D2", "D2", kConeHelp,
     [](Options& o, std::string_view text) { return StoreText(text, "D2", o.cone); }},
    {"--length", "", OptionKind::kValue, "ММ", "MM", "длина перехода по оси между торцами (только с --cone)",
     [](Options& o, std::string_view text) { return StoreText(text, "длина L", o.cone_length); }},
    {"--half-angle", "", OptionKind::kValue, "ГРАД", "DEG", kHalfAngleHelp,
     [](Options& o, std::string_view text) { return StoreText(text, "полуугол конуса", o.cone_half_angle); }},
    {"--eccentric", "", OptionKind::kFlag, "", "",
     "переход эксцентрический: одна его образующая прямая\n"
     "и идет вдоль обеих труб (плоская сторона)",
     SetFlag<&Options::eccentric>},
    {"--flat-side", "", OptionKind::kValue, "ВИД", kFlatSideChoices, kFlatSideHelp,
     [](Options& o, std::string_view text) {
       return StoreWord(FlatSideFromName(NameKey(text)), "неизвестная плоская сторона", text, kFlatSideWords,
                        o.flat_side);
     }},
    {"--json", "", OptionKind::kFlag, "", "", "вывести результаты одним объектом JSON",
     SetFlag<&Options::json>},
    {"--sheet", "", OptionKind::kValue, "ШxД", "WIDTHxLENGTH",
     "раскроить детали на листах Ш x Д мм (например\n"
     "1500x6000): файлы ИМЯ-sheet1.dxf, ИМЯ-sheet2.dxf ...\n"
     "(и .svg) по листу; детали, не помещающиеся на лист,\n"
     "делятся на части",
     [](Options& o, std::string_view text) { return Store(ParseSheetSize(text), o.sheet); }},
    {"--gap", "", OptionKind::kValue, "ММ", "MM", kGapHelp,
     [](Options& o, std::string_view text) { return Store(ParseSheetGap(text), o.gap); }},
    {"--margin", "", OptionKind::kValue, "ММ", "MM", kMarginHelp,
     [](Options& o, std::string_view text) { return Store(ParseSheetMargin(text), o.margin); }},
    {"--max-plate", "", OptionKind::kValue, "ММ", "MM", "наибольшая ширина части, на которые делится деталь",
     [](Options& o, std::string_view text) {
       return Store(ParseSheetLength(text, "наибольший размер заготовки", false), o.max_plate);
     }},
    {"--quantity", "", OptionKind::kValue, "N", "N", kQuantityHelp,
     [](Options& o, std::string_view text) { return Store(ParseQuantity(text), o.quantity); }},
    {"--nest-seconds", "", OptionKind::kValue, "С", "SECONDS", kNestSecondsHelp,
     [](Options& o, std::string_view text) { return Store(ParseNestSeconds(text), o.nest_seconds); }},
    {"--from-pipe", "", OptionKind::kFlag, "", "",
     "отвод из прямой трубы: D - наружный диаметр трубы, S -\n"
     "ее стенка; разметка по наружной поверхности, длины\n"
     "звеньев, план резов вдоль трубы (звенья через одно\n"
     "поворачиваются на 180 градусов); --pdf пишет шаблоны\n"
     "для обертывания трубы (ИМЯ-pipe.pdf), --dxf - чертеж\n"
     "для машины резки труб (ИМЯ-pipe.dxf или по трубе\n"
     "запаса ИМЯ-pipe1.dxf …); не вместе с --svg, --script,\n"
     "--sheet, швами и метками",
     SetFlag<&Options::from_pipe>},
    {"--kerf", "", OptionKind::kValue, "ММ", "MM", kKerfHelp,
     [](Options& o, std::string_view text) { return Store(ParsePipeKerf(text), o.kerf); }},
    {"--bevel", "", OptionKind::kValue, "ГРАД", "DEG", kBevelHelp,
     [](Options& o, std::string_view text) { return Store(ParseBevel(text), o.bevel); }},
    {"--land", "", OptionKind::kValue, "ММ", "MM",
     "притупление кромки при скосе, от 0 до S мм (только\nс --bevel)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       // The value is kept as typed, with no check here. Its help bounds it by S, a field, and
       // allows it only with --bevel.
       o.land = std::string(text);
       return std::nullopt;
     }},
    {"--pipe-length", "", OptionKind::kValues, "ММ", "MM",
     "длина труб на складе (можно указать несколько раз или\n"
     "списком: 6000,11700): план резки отводов по трубам,\n"
     "--quantity отводов, не дольше --nest-seconds",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       // Unlike the kValue rows, this kValues row may be given more than once, and each call
       // appends. Since the help reads a comma list as several lengths, --pipe-length 6000,11700
       // --pipe-length 9000 leaves three lengths.
       const OrRefusal<std::vector<double>> lengths = ParsePipeLengths(text);
       // A refusal leaves the lengths from earlier occurrences in place.
       if (const Refusal* refused = RefusalOf(lengths)) return *refused;
       const auto& read = std::get<std::vector<double>>(lengths);
       o.pipe_lengths.insert(o.pipe_lengths.end(), read.begin(), read.end());
       return std::nullopt;
     }},
    {"--remnants", "", OptionKind::kValue, "СПИСОК", "LIST",
     "остатки труб, по одной каждой длины, мм через запятую\n"
     "(2400,1800): план берет их, где может",
     [](Options& o, std::string_view text) { return Store(ParseRemnants(text), o.remnants); }},
    {"--allow-joint-at-pipe-end", "", OptionKind::kFlag, "", "",
     "разрешить делить отвод между трубами на косом резе\n"
     "(без него - только между отводами)",
     SetFlag<&Options::joint_at_pipe_end>},
    {"--design-pressure", "", OptionKind::kValue, "МПА", "MPA",
     "расчетное давление P, МПа: проверка многосекционного\n"
     "отвода по ASME B31.3 п. 304.2.3; нужны все четыре\n"
     "величины или ни одной",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       // The four pressure values are kept as text with no check here. The help's all-or-none rule
       // is not applied in these setters.
       o.design_pressure = std::string(text);
       return std::nullopt;
     }},
    {"--allowable-stress", "", OptionKind::kValue, "МПА", "MPA",
     "допускаемое напряжение трубы при расчетной\nтемпературе Sa, МПа",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.allowable_stress = std::string(text);
       return std::nullopt;
     }},
    {"--joint-efficiency", "", OptionKind::kValue, "E", "E",
     "коэффициент качества продольного шва трубы E, больше\n0 и не больше 1 (1 - бесшовная)",
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.joint_efficiency = std::string(text);
       return std::nullopt;
     }},
    {"--corrosion", "", OptionKind::kValue, "ММ", "MM", kCorrosionHelp,
     [](Options& o, std::string_view text) -> std::optional<Refusal> {
       o.corrosion = std::string(text);
       return std::nullopt;
     }},
    {"--csv", "", OptionKind::kFlag, "", "",
     "записать план резов ИМЯ-cuts.csv (UTF-8): строка на\n"
     "рез, его места на линиях горловины, боков и спинки,\n"
     "ширина реза и детали по обе стороны; --kerf ... --csv:\n"
     "только с --from-pipe",
     SetFlag<&Options::csv>},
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
       // The path is kept as typed; per the help, "-" means standard input.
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

// The two {} are BETA's bounds, filled by UsageText. The rows' lines go between this head and the
// tail.
constexpr std::string_view kUsageHead =
    "Использование: otvod4-cli [параметры] [--] D RSR S BETA\n"
    "\n"
    "       otvod4-cli [параметры] --batch ФАЙЛ\n"
    "\n"
    "       otvod4-cli [параметры] --preset ИМЯ [--] [S]\n"
    "\n"
    "       otvod4-cli [параметры] --cone D2 --length L [--] D S\n"
    "\n"
    "Считает развертки сегментного цилиндрического отвода и выводит отчет.\n"
    "D, RSR и S в миллиметрах, BETA в градусах (от {} до {}). Каждое число\n"
    "здесь пишется с точкой или с запятой, тысячи можно отделять пробелом\n"
    "(1 020,5); поля проверяются так же, как поля окна.\n"
    "\n"
    "Параметры:\n";

// Appended as is, not through Filled.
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
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one count per
  // character. "ММ" in Cyrillic is four bytes and width 2; "MM" in Latin is two bytes and also
  // width 2.
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Builds the row's first column and pads it to kHelpColumn. The help's first line goes after that
// column, and each further line is indented by kHelpColumn spaces.
void AppendRow(std::string& out, const OptionRow& row) {
  std::string left = "  ";
  if (!row.short_name.empty()) left.append(row.short_name).append(", ");
  left.append(row.name);
  if (!row.placeholder.empty()) left.append(" ").append(row.placeholder);
  const std::size_t width = Width(left);
  // For example, "  --paper ИМЯ" is 13 wide and gets 7 spaces, so its help starts at column 20. "
  // --calibration X[xY]" is 21 wide and gets the two-space minimum.
  left.append(width + 2 <= kHelpColumn ? kHelpColumn - width : 2, ' ');
  std::string_view help = row.help;
  // The first flag runs the body once even for empty help, so every row prints at least its
  // spelling line. A trailing newline ends the loop without adding a blank line.
  for (bool first = true; !help.empty() || first; first = false) {
    // When no newline is left, npos clamps to the remaining size, so the last line is taken whole.
    const std::size_t end = std::min(help.find('\n'), help.size());
    out.append(first ? left : std::string(kHelpColumn, ' ')).append(help.substr(0, end)).append("\n");
    // end + 1 skips the newline. It is clamped so that a last line without a newline does not step
    // past the end.
    help.remove_prefix(std::min(end + 1, help.size()));
  }
}

}  // namespace

// Views the static rows, so the span stays valid for the program's life.
std::span<const OptionRow> OptionTable() { return kRows; }

// Replaces each {} in turn with the next part: Filled("от {} до {}", {"1", "5"}) gives "от 1 до
// 5". A {} beyond the parts stays as {}, and parts beyond the last {} are ignored. A part's own {}
// is never expanded, because the search runs on the rest of the pattern, not on the output.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  std::string out;
  const std::string_view* part = parts.begin();
  for (std::size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}")) {
    out.append(pattern.substr(0, at)).append(part != parts.end() ? *part++ : std::string_view("{}"));
    pattern.remove_prefix(at + 2);
  }
  return out.append(pattern);
}

// Linear search for an exact match on the long or short spelling, so "--paper=A3" finds nothing
// until the value is split off. It returns a pointer into the static rows, or nullptr. The "--"
// row is found like any other.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kRows) {
    if (row.name == name || (!row.short_name.empty() && row.short_name == name)) return &row;
  }
  return nullptr;
}

std::string NameKey(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // An empty or all-space text gives an empty key.
  if (first == std::string_view::npos) return "";
  // Only spaces are trimmed, not tabs. At least one non-space exists here, so find_last_not_of
  // cannot return npos.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string key(text);
  for (char& c : key) {
    // Only ASCII capitals are lowered and Cyrillic bytes pass unchanged, so " Ticks " becomes
    // "ticks", but Cyrillic words stay case-sensitive.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string UsageText() {
  // The head's {} take BETA's bounds from kMinBeta and kMaxBeta through std::to_string. One block
  // per row follows in table order, and then the tail.
  std::string out = Filled(kUsageHead, {std::to_string(kMinBeta), std::to_string(kMaxBeta)});
  for (const OptionRow& row : kRows) AppendRow(out, row);
  out.append(kUsageTail);
  return out;
}

}  // namespace otvod4::cli
