#include "export/export_input.h"

#include "calc/development_geometry.h"
#include "common/extended.h"
#include "common/figure_text.h"
#include "common/number_text.h"
#include "script/development_script.h"

namespace otvod4 {

namespace {

constexpr std::size_t kStemMaxLength = kScriptNameMaxLength - 4;  // 50 − ".scr"

// A field text as it stands in a layout's file name: without blanks, and
// with a 0 before a leading point, so that ".5" names no hidden file.
std::string NameText(std::string_view text) {
  std::string name;
  for (const char c : text)
    if (c != ' ' && c != '\t') name += c;
  const std::size_t sign = !name.empty() && (name[0] == '+' || name[0] == '-') ? 1 : 0;
  if (name.size() > sign && name[sign] == '.') name.insert(sign, "0");
  return name;
}

// One part of a layout's name per field of the shape: its text, or nothing
// when the field has its default.  A new field of the shape is a new row.
struct NamePart {
  std::string (*text)(const ElbowShape& shape, const ElbowShape& defaults);
};

constexpr NamePart kNameParts[] = {
    // A reducing elbow names its outlet: "-to325".
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.outlet_diameter == d.outlet_diameter ? std::string() : "-to" + ShortestText(s.outlet_diameter);
    }},
    // The typed D and R mean other pipes on other bases, so the bases
    // belong to the name: "-Dinner", "-Rthroat".
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.diameter_basis == d.diameter_basis ? std::string()
                                                  : "-D" + std::string(DiameterBasisName(s.diameter_basis));
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.radius_basis == d.radius_basis ? std::string()
                                              : "-R" + std::string(RadiusBasisName(s.radius_basis));
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.segments == d.segments ? std::string() : "-n" + std::to_string(s.segments);
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      if (s.seams == SeamPlacement::kAngle) return "-a" + ShortestText(s.seam_angle);
      return s.seams == d.seams ? std::string() : "-" + std::string(SeamPlacementName(s.seams));
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.seam_allowance == d.seam_allowance ? std::string() : "-s" + ShortestText(s.seam_allowance);
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.joint_allowance == d.joint_allowance ? std::string() : "-j" + ShortestText(s.joint_allowance);
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      if (s.tangent_in == d.tangent_in && s.tangent_out == d.tangent_out) return std::string();
      return "-t" + ShortestText(s.tangent_in) + "-" + ShortestText(s.tangent_out);
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      if (s.divisions == d.divisions) return std::string();
      return s.divisions == kAutoDivisions ? std::string("-dauto") : "-d" + std::to_string(s.divisions);
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.marks == d.marks ? std::string() : "-" + std::string(MatchMarksName(s.marks));
    }},
    {[](const ElbowShape& s, const ElbowShape& d) {
      return s.common_cut == d.common_cut ? std::string() : std::string("-common");
    }},
};

}  // namespace

std::string ExportFileName(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, std::string_view extension) {
  std::string name = FieldTextsStem(NameText(d), NameText(rsr), NameText(s), NameText(beta));
  if (name.size() > kStemMaxLength) name.resize(kStemMaxLength);
  name.append(extension);
  return name;
}

std::string LayoutFileStem(std::string_view d, std::string_view rsr, std::string_view s,
                           std::string_view beta, const ElbowShape& shape) {
  return ExportFileName(d, rsr, s, beta, "") + ShapeStemParts(shape);
}

std::string ShapeStemParts(const ElbowShape& shape) {
  std::string parts;
  const ElbowShape defaults;
  for (const NamePart& part : kNameParts) parts += part.text(shape, defaults);
  return parts;
}

std::string FileNameText(std::string_view text) { return NameText(text); }

std::string LayoutFileName(const ElbowModel& elbow, std::string_view extension) {
  std::string name = LayoutFileStem(elbow.d, elbow.rsr, elbow.s, elbow.beta, elbow.shape());
  name.append(extension);
  return name;
}

std::string JobFileStem(std::string_view path) {
  if (const auto slash = path.find_last_of('/'); slash != std::string_view::npos)
    path.remove_prefix(slash + 1);
  if (const auto dot = path.find_last_of('.'); dot != std::string_view::npos && dot > 0)
    path = path.substr(0, dot);
  std::string stem;
  for (const char c : path)
    if (c != ' ' && c != '\t' && !(stem.empty() && c == '.')) stem += c;
  return stem.empty() ? "batch" : stem;
}

}  // namespace otvod4
