/*
 * The sheet-or-pipe choice of the layouts dialog and its pipe fields: root gap, kerf, pipe
 * lengths, remnants, bevel and land, each with a red error line beside it. Changes to the combo or
 * the root gap emit ShapeChanged, and changes to the other fields emit PipeChanged. RootGap and
 * Choice parse the field texts and show each refusal at its own field. ShowEnabled shows the pipe
 * fields only for the pipe choice.
 */
#include "app/pipe_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>
#include <variant>

#include "app/layouts_dialog_parts.h"
#include "layout/elbow_shape.h"
#include "layout/pipe_stock.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

namespace {

// Plain text, so the refusal's characters are never read as markup. The line starts hidden.
QLabel* RedLine(const char* name) {
  auto* label = Named(new QLabel, name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  label->setPalette(red);
  label->hide();
  return label;
}

QLineEdit* Field(const char* name, const char* text, const char* tip) {
  auto* field = Named(new QLineEdit(Text(text)), name);
  field->setToolTip(Text(tip));
  return field;
}

// The field read by `parse`, its refusal beside it; true when taken.
template <typename Value, typename Parse>
bool Take(const QLineEdit* field, QLabel* error, Parse parse, Value& value) {
  // The refusal, or no refusal, is shown before the result is tested, so a field that has just
  // been corrected loses its old message. On a refusal, `value` keeps what it held.
  const OrRefusal<Value> parsed = parse(field->text().toStdString());
  ShowError(error, RefusalOf(parsed));
  if (RefusalOf(parsed)) return false;
  value = std::get<Value>(parsed);
  return true;
}

// An empty list is none.
bool TakeList(const QLineEdit* field, QLabel* error,
              OrRefusal<std::vector<double>> (*parse)(std::string_view), std::vector<double>& value) {
  // Blank or whitespace-only text is an empty list and is accepted without calling `parse`.
  if (field->text().trimmed().isEmpty()) {
    ShowError(error, nullptr);
    value.clear();
    return true;
  }
  return Take(field, error, parse, value);
}

}  // namespace

PipeControls::PipeControls(QObject* parent)
    : QObject(parent),
      ComboMaking(Named(new QComboBox, "ComboMaking")),
      EditRootGap(Field("EditRootGap", "0",
                        "Раскрытие стыка между кромками звеньев, поперек плоскости стыка, 0 … 6 мм")),
      LabelRootGapError(RedLine("LabelRootGapError")),
      EditKerf(Field("EditKerf", "0", "Ширина реза поперек реза, 0 … 10 мм")),
      LabelKerfError(RedLine("LabelKerfError")),
      EditPipeLengths(Field("EditPipeLengths", "",
                            "Мерные длины труб через запятую, например 6000, 11700; пусто: без плана резки")),
      LabelPipeLengthsError(RedLine("LabelPipeLengthsError")),
      EditRemnants(Field("EditRemnants", "", "Остатки труб на складе через запятую, например 2400, 1800")),
      LabelRemnantsError(RedLine("LabelRemnantsError")),
      EditBevel(Field("EditBevel", "0", "Угол скоса кромки под V-образную разделку, 0 … 45°; 0: без скоса")),
      LabelBevelError(RedLine("LabelBevelError")),
      EditLand(Field("EditLand", "0", "Притупление кромки в корне шва, 0 … S мм; со скосом")),
      LabelLandError(RedLine("LabelLandError")) {
  // FromPipe compares this item data, not the index, so reordering the items does not change which
  // one means pipe.
  ComboMaking->addItem(Text("из листа"), kFromSheet);
  ComboMaking->addItem(Text("из трубы"), kFromPipe);
  ComboMaking->setToolTip(
      Text("Из листа: развертки звеньев; из трубы: резы по шаблону, обернутому вокруг трубы"));
  EditPipeLengths->setPlaceholderText(Text("нет"));
  EditRemnants->setPlaceholderText(Text("нет"));
  connect(ComboMaking, &QComboBox::currentIndexChanged, this, &PipeControls::ShapeChanged);
  connect(EditRootGap, &QLineEdit::textChanged, this, &PipeControls::ShapeChanged);
  for (QLineEdit* field : {EditKerf, EditPipeLengths, EditRemnants, EditBevel, EditLand})
    connect(field, &QLineEdit::textChanged, this, &PipeControls::PipeChanged);
}

bool PipeControls::FromPipe() const { return ComboMaking->currentData().toInt() == kFromPipe; }

void PipeControls::ShowEnabled() const {
  const bool pipe = FromPipe();
  for (QLineEdit* field : {EditKerf, EditPipeLengths, EditRemnants, EditBevel, EditLand})
    field->setVisible(pipe);
  for (QLabel* caption : captions_) caption->setVisible(pipe);
  const OrRefusal<double> bevel = ParseBevel(EditBevel->text().toStdString());
  // The land field is enabled only when the bevel text parses to a value above 0.
  EditLand->setEnabled(!RefusalOf(bevel) && std::get<double>(bevel) > 0);
}

std::optional<double> PipeControls::RootGap() const {
  double gap = 0;
  if (!Take(EditRootGap, LabelRootGapError, ParseRootGap, gap)) return std::nullopt;
  return gap;
}

std::optional<PipeChoice> PipeControls::Choice(double wall) const {
  // Visibility is brought in line with the combo before anything is read.
  ShowEnabled();
  // For sheet, the pipe errors are set to no refusal and nullopt is returned. This is the same
  // result a refused field gives, so callers tell the two apart with FromPipe.
  if (!FromPipe()) {
    for (QLabel* label :
         {LabelKerfError, LabelPipeLengthsError, LabelRemnantsError, LabelBevelError, LabelLandError})
      ShowError(label, nullptr);
    return std::nullopt;
  }
  PipeChoice choice;
  bool taken = Take(EditKerf, LabelKerfError, ParsePipeKerf, choice.cut.kerf);
  // Take is written before `&& taken` so that it runs even after an earlier refusal. This way
  // every field is parsed and each of its errors is shown, not only the first.
  taken = TakeList(EditPipeLengths, LabelPipeLengthsError, ParsePipeLengths, choice.lengths) && taken;
  taken = TakeList(EditRemnants, LabelRemnantsError, ParseRemnants, choice.remnants) && taken;
  const bool bevel = Take(EditBevel, LabelBevelError, ParseBevel, choice.cut.bevel);
  taken = bevel && taken;
  // A land is the root face a bevel leaves: without a bevel there is none.
  if (bevel && choice.cut.bevel > 0) {
    // The land's allowed range depends on `wall`, which the lambda passes to ParseLand.
    taken = Take(
                EditLand, LabelLandError, [wall](std::string_view text) { return ParseLand(text, wall); },
                choice.cut.land) &&
            taken;
  } else {
    ShowError(LabelLandError, nullptr);
  }
  if (!taken) return std::nullopt;
  return choice;
}

}  // namespace otvod4::app
