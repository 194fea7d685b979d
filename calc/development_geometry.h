#pragma once
// The development of a type-I (end) segment.  In an elbow of N segments
// the segment turns the pipe axis by Beta / (2(N − 1)), Beta/6 in the
// four-segment elbow; its surface line at angle φ around the neutral
// circle, counted from the inner side of the bend, has the length
//
//   h(φ) = (Rsr − cos φ × Dn/2) × tan(Beta / (2(N − 1)))
//
// and the 13 marking lines, a step A = B/12 apart across the developed width
// B = π × Dn, carry h1 … h7 … h1 (φ = 0°, 30°, … 180°, … 0°).  A type-II
// segment turns the axis twice as far, so it is two type-I developments
// joined along their straight edges.
//
// Everything stored is rounded to double; a store beyond the double range
// throws FloatOverflowError.
#include "common/development.h"
#include "common/elbow_params.h"

namespace otvod4 {

// The elbow is welded from N segments, 2 (a single mitre) to 12; four is
// the classic elbow of the window.
inline constexpr int kMinSegments = 2;
inline constexpr int kMaxSegments = 12;
inline constexpr int kDefaultSegments = 4;

// A type-II (middle) segment is two type-I developments joined along
// their straight edges: its height, area and weight are this many type-I's.
inline constexpr int kTypeIDevelopmentsPerTypeII = 2;

// How many type-I developments one piece counts: 1, or 2 for a type-II.
constexpr int TypeIDevelopments(bool type_ii) { return type_ii ? kTypeIDevelopmentsPerTypeII : 1; }

// Everything one execute computes from accepted inputs.
struct Results {
  int segments = kDefaultSegments;  // N: the whole elbow counts 2(N − 1) type-I developments
  Development dev;
  double blank_area_i = 0;  // mm², rectangle B × h7 a type-I piece is cut from
  double full_area_i = 0;   // mm², the type-I development itself
  WeightTriple blank_weights;
  WeightTriple full_weights;

  // How many type-I developments the whole elbow makes: two end segments
  // and N − 2 middle ones of two each.
  int type_i_count() const { return 2 + kTypeIDevelopmentsPerTypeII * (segments - 2); }
};

// Densities in g/mm³, in the order of WeightTriple.
inline constexpr long double kSteelDensity = 0.00785L;
inline constexpr long double kAluminiumDensity = 0.00271L;
inline constexpr long double kCopperDensity = 0.0088L;

// Reads D, Rsr, S and Beta (radians); `segments` is N, 2 … 12.
Development ComputeDevelopment(const ElbowParams& params, int segments = kDefaultSegments);

// tan(Beta / (2(N − 1))) in the extended format: the slope that turns a
// surface line's place into its height.
long double HalfTurnTangent(const ElbowParams& params, int segments);

// The length of a type-I piece along its surface line at cos φ of a circle
// of `diameter` around the axis, φ from the inner side of the bend:
// (Rsr − cos φ × diameter/2) × tangent, with the tangent of HalfTurnTangent.
// On the neutral circle (diameter Dn) these are the ordinates h1 … h7; on
// the outside diameter, the lengths a fitter measures on a pipe cut into
// segments.
long double SurfaceLineLength(double Rsr, long double cos_phi, long double diameter, long double tangent);

// B × h7: the smallest rectangle a type-I development is cut from, mm².
double BlankAreaI(const Development& dev);

// The area the type-I outline encloses: the integral of h over the width,
// which is B × h4 since the cosine term integrates to zero.  mm².
double FullAreaI(const Development& dev);

// Weights in kg of a sheet of `area` mm² and thickness S: area × S × density / 1000.
WeightTriple SheetWeights(double area, const ElbowParams& params);

// The development with both areas and their weights, for an elbow of
// `segments` segments.
Results ComputeResults(const ElbowParams& params, int segments = kDefaultSegments);

}  // namespace otvod4
