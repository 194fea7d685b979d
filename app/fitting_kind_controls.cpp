/*
 * Builds and reads the fitting-kind part of the layouts dialog: a row with the list of kinds, a
 * grid of fields, and a common-cut row. The grid's captions and fields are kept in three groups,
 * for the elbow, for any reducer and for the eccentric only; ShowKind shows the groups that fit
 * the chosen kind and clears the errors of the fields it hides. Every edit calls the `changed`
 * callback, and a change of kind first re-runs ShowKind. OutletDiameter and CheckReducerFields
 * parse fields and show their refusals beside them. Cone builds a whole cone fitting from the
 * dialog's D and S texts, the reducer fields and the elbow's shape, returning the first refusal
 * met.
 */
#include "app/fitting_kind_controls.h"

#include <utility>
#include <variant>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/layouts_dialog_parts.h"
#include "common/typed_number.h"
#include "export/cone_files.h"
#include "layout/cone_layout.h"
#include "layout/outline_cuts.h"
#include "layout/reducing_elbow.h"

namespace otvod4::app {

using namespace layouts_dialog_parts;

namespace {

// Starts hidden, to be shown by ShowError; plain text, so a refusal's characters are never read as
// markup.
QLabel* ErrorLabel(const char* name) {
  auto* label = Named(new QLabel, name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x00));
  label->setPalette(red);
  label->hide();
  return label;
}

// The items of the list of fittings, in the order offered.
struct KindItem {
  FittingKind kind;
  const char* text;
};
// Each item carries its enum value as data, and Kind casts it back, so this order sets only the
// order of the list.
constexpr KindItem kKindItems[] = {
    {FittingKind::kElbow, "Отвод"},
    {FittingKind::kConcentric, "Переход концентрический"},
    {FittingKind::kEccentric, "Переход эксцентрический"},
};

// The eccentric's flat side as the list offers it.
struct FlatSideItem {
  FlatSide side;
  const char* text;
};
constexpr FlatSideItem kFlatSideItems[] = {{FlatSide::kBottom, "низ"}, {FlatSide::kTop, "верх"}};

// The names the command line's refusals give the fields.
constexpr const char* kLengthWhat = "длина L";
constexpr const char* kHalfAngleWhat = "полуугол конуса";

// A field's value, or its refusal shown beside it; an empty field asks for
// the figure.
std::optional<double> FieldValue(const QString& text, const char* what, QLabel* error) {
  if (text.trimmed().isEmpty()) {
    const Refusal missing{std::string("укажите ") + what};
    ShowError(error, &missing);
    return std::nullopt;
  }
  const OrRefusal<double> value = TypedValue(text.toStdString(), what);
  ShowError(error, RefusalOf(value));
  if (RefusalOf(value)) return std::nullopt;
  return std::get<double>(value);
}

}  // namespace

FittingKindControls::FittingKindControls(QWidget* parent, std::function<void()> changed)
    : kind_row_(new QWidget(parent)), fields_(new QWidget(parent)), common_row_(new QWidget(parent)) {
  BuildKindRow();
  BuildFields();
  BuildCommonCutRow();
  ShowKind();
  // ShowKind runs before `changed`, so the visible rows already match the new kind when the dialog
  // reacts; the first ShowKind above runs before any connection, so building fires no change.
  auto on_change = [this, changed] {
    ShowKind();
    changed();
  };
  QObject::connect(kind_, &QComboBox::currentIndexChanged, kind_, on_change);
  // These edits do not change which rows show, so they call `changed` alone.
  for (QComboBox* combo : {slope_kind_, flat_side_})
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, changed);
  for (QLineEdit* edit : {outlet_, d2_, slope_})
    QObject::connect(edit, &QLineEdit::textChanged, edit, changed);
  QObject::connect(common_cut_, &QCheckBox::toggled, common_cut_, changed);
}

void FittingKindControls::BuildKindRow() {
  kind_ = Named(new QComboBox, "ComboKind");
  for (const KindItem& item : kKindItems) kind_->addItem(Text(item.text), static_cast<int>(item.kind));
  auto* grid = new QGridLayout(kind_row_);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(Text("Вид:"));
  caption->setBuddy(kind_);
  grid->addWidget(caption, 0, 0);
  grid->addWidget(kind_, 0, 1);
  grid->setColumnStretch(1, 1);
}

void FittingKindControls::BuildFields() {
  outlet_ = Named(new QLineEdit, "EditOutletDiameter");
  outlet_->setPlaceholderText(Text("пусто: без перехода"));
  outlet_->setToolTip(Text("Отвод с переходом: диаметр выхода по тому же основанию, что D"));
  outlet_error_ = ErrorLabel("LabelOutletDiameterError");
  d2_ = Named(new QLineEdit, "EditConeD2");
  d2_->setToolTip(Text("Диаметр второго конца перехода по тому же основанию, что D"));
  d2_error_ = ErrorLabel("LabelConeD2Error");
  slope_kind_ = Named(new QComboBox, "ComboConeSlope");
  slope_kind_->addItem(Text("Длина L, мм"), static_cast<int>(ConeSlope::kLength));
  slope_kind_->addItem(Text("Половина угла, °"), static_cast<int>(ConeSlope::kHalfAngle));
  slope_ = Named(new QLineEdit, "EditConeSlope");
  slope_error_ = ErrorLabel("LabelConeSlopeError");
  flat_side_ = Named(new QComboBox, "ComboFlatSide");
  for (const FlatSideItem& item : kFlatSideItems)
    flat_side_->addItem(Text(item.text), static_cast<int>(item.side));

  auto* grid = new QGridLayout(fields_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(1, 1);
  int row = 0;
  // Puts a caption and its field on one row and records both in a group that ShowKind shows or
  // hides. Error labels span both columns on their own row and belong to no group.
  auto add = [&](QWidget* caption, QWidget* field, std::vector<QWidget*>& rows) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row++, 1);
    rows.insert(rows.end(), {caption, field});
  };
  auto caption = [](const char* text, QWidget* field) {
    auto* label = new QLabel(Text(text));
    label->setBuddy(field);
    return label;
  };
  auto span = [&](QLabel* error) { grid->addWidget(error, row++, 0, 1, 2); };
  add(caption("D на выходе, мм:", outlet_), outlet_, elbow_rows_);
  span(outlet_error_);
  add(caption("D2, мм:", d2_), d2_, reducer_rows_);
  span(d2_error_);
  // The slope's unit list stands where a caption would, choosing how the slope field is read.
  add(slope_kind_, slope_, reducer_rows_);
  span(slope_error_);
  add(caption("Плоская сторона:", flat_side_), flat_side_, eccentric_rows_);
}

void FittingKindControls::BuildCommonCutRow() {
  common_cut_ = Named(new QCheckBox(Text("Общий рез")), "CheckCommonCut");
  common_cut_->setToolTip(
      Text("Соседние звенья раскроя сложены по общей кривой стыка: один рез на две кромки"));
  common_note_ = Named(new QLabel, "LabelCommonCutNote");
  common_note_->setWordWrap(true);
  common_note_->setTextFormat(Qt::PlainText);
  common_note_->hide();
  auto* box = new QVBoxLayout(common_row_);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(common_cut_);
  box->addWidget(common_note_);
}

// Turns the choice of kind and the outlet field on or off together.
void FittingKindControls::AllowReducing(bool allowed) const {
  kind_->setEnabled(allowed);
  outlet_->setEnabled(allowed);
}

FittingKind FittingKindControls::Kind() const {
  return static_cast<FittingKind>(kind_->currentData().toInt());
}

void FittingKindControls::ShowKind() const {
  const FittingKind kind = Kind();
  for (QWidget* widget : elbow_rows_) widget->setVisible(kind == FittingKind::kElbow);
  for (QWidget* widget : reducer_rows_) widget->setVisible(kind != FittingKind::kElbow);
  for (QWidget* widget : eccentric_rows_) widget->setVisible(kind == FittingKind::kEccentric);
  // Hides the messages of the fields just hidden, so no stale refusal remains once the kind
  // changes. The flat-side list has no error label.
  if (kind == FittingKind::kElbow) {
    ShowError(d2_error_, nullptr);
    ShowError(slope_error_, nullptr);
  } else {
    ShowError(outlet_error_, nullptr);
  }
}

// An empty outlet field means no reducing and yields 0.0 with its error cleared; nothing is
// returned only when the typed text is refused.
std::optional<double> FittingKindControls::OutletDiameter() const {
  if (outlet_->text().trimmed().isEmpty()) {
    ShowError(outlet_error_, nullptr);
    return 0.0;
  }
  const OrRefusal<double> parsed = ParseOutletDiameter(outlet_->text().toStdString());
  ShowError(outlet_error_, RefusalOf(parsed));
  if (RefusalOf(parsed)) return std::nullopt;
  return std::get<double>(parsed);
}

// A non-empty `why_not` disables the box and shows the reason under it; the box keeps its tick
// while disabled, but true comes back only when it is allowed and ticked.
bool FittingKindControls::CommonCut(const std::string& why_not) const {
  common_cut_->setEnabled(why_not.empty());
  common_note_->setText(Text(why_not));
  common_note_->setVisible(!why_not.empty());
  return why_not.empty() && common_cut_->isChecked();
}

bool FittingKindControls::CheckReducerFields() const {
  const bool length = slope_kind_->currentData().toInt() == static_cast<int>(ConeSlope::kLength);
  // Both fields are parsed before they are combined, so both refusals show at once; with the calls
  // inside `&&` a bad D2 would skip the slope's check.
  const bool d2 = FieldValue(d2_->text(), "D2", d2_error_).has_value();
  const bool slope =
      FieldValue(slope_->text(), length ? kLengthWhat : kHalfAngleWhat, slope_error_).has_value();
  return d2 && slope;
}

// Reads the figures in order D, S, D2, slope, then derives the reducer and lays it out, stopping
// at the first refusal; it shows nothing in the error labels.
OrRefusal<ConeFitting> FittingKindControls::Cone(const QString& d, const QString& s,
                                                 const ElbowShape& shape) const {
  const bool length = slope_kind_->currentData().toInt() == static_cast<int>(ConeSlope::kLength);
  ConeRequest request;
  // A reducer has the elbow's divisions, allowances, marks and diameter
  // basis; its segments, seams, straight ends and bend stay at their defaults.
  request.shape.divisions = shape.divisions;
  request.shape.seam_allowance = shape.seam_allowance;
  request.shape.joint_allowance = shape.joint_allowance;
  request.shape.marks = shape.marks;
  request.shape.diameter_basis = shape.diameter_basis;
  request.eccentric = Kind() == FittingKind::kEccentric;
  // The flat-side list is read only for an eccentric reducer; a concentric one always gets
  // kBottom.
  request.flat_side =
      request.eccentric ? static_cast<FlatSide>(flat_side_->currentData().toInt()) : FlatSide::kBottom;
  const std::string d_text = d.toStdString(), s_text = s.toStdString();
  const std::string d2_text = d2_->text().toStdString(), slope_text = slope_->text().toStdString();
  const struct {
    const std::string* text;
    const char* what;
    double* value;
  } fields[] = {{&d_text, "D", &request.d}, {&s_text, "S", &request.s}, {&d2_text, "D2", &request.d2}};
  for (const auto& field : fields) {
    const OrRefusal<double> value = TypedValue(*field.text, field.what);
    if (const Refusal* refused = RefusalOf(value)) return *refused;
    *field.value = std::get<double>(value);
  }
  const OrRefusal<double> slope = TypedValue(slope_text, length ? kLengthWhat : kHalfAngleWhat);
  if (const Refusal* refused = RefusalOf(slope)) return *refused;
  (length ? request.length : request.half_angle) = std::get<double>(slope);

  OrRefusal<ConeReducer> derived = DeriveConeReducer(request);
  if (const Refusal* refused = RefusalOf(derived)) return *refused;
  ConeFitting fitting;
  fitting.cone = std::move(std::get<ConeReducer>(derived));
  OrRefusal<PatternLayout> laid = BuildConeLayout(fitting.cone);
  if (const Refusal* refused = RefusalOf(laid)) return *refused;
  fitting.model.layout = std::move(std::get<PatternLayout>(laid));
  // The stem is made from the texts as typed, with a flag that is true when the slope was given as
  // an angle.
  fitting.stem = ConeFileStem({d_text, s_text, d2_text, slope_text, !length}, request);
  fitting.cover = ConeCoverLines(fitting.cone, fitting.model.layout);
  fitting.title = ConeTitle(fitting.cone);
  // Only the wall thickness S is set for the cut list; every other elbow parameter stays at its
  // default.
  ElbowParams wall;
  wall.S = request.s;
  fitting.cuts = CutsOfOutlines(fitting.model.layout.pieces, wall);
  return fitting;
}

}  // namespace otvod4::app
