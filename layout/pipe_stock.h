#pragma once
// A cutting plan of elbows made from straight pipe over the shop's stock:
// pipes of a few stock lengths (as many of each as the plan needs) and the
// pipe ends the shop keeps (one pipe each).
//
// An elbow is cut from one straight run of pipe, its pieces one after the
// other in the order given, each piece a length along the pipe's axis.
// Between two pieces lies either a mitre cut, which both neighbours share
// (the second piece is turned half a turn), or a square cut (a straight end
// welded on square).  The elbow's two ends are square cuts.
//
// Every cut takes the kerf: the torch's width k square to the cut, which
// along the axis is k for a square cut and k / cos α for a mitre cut whose
// plane leans α from square.  The last cut on a pipe may run off its end,
// so a pipe of length L holds pieces whose lengths and cuts add up to
// L plus that last cut's width.
//
// An elbow goes onto one pipe, or spans pipes where it is cut apart at a
// square cut between two of its pieces.  With joints at pipe ends allowed
// it may also be cut apart at a mitre: the mitre is then cut twice, once on
// each pipe, and each of the two faces needs (D/2)·tan α of pipe past its
// point on the axis (the wedge between the face's heel and the throat) and
// its own kerf.
//
// The plan puts every piece on the fewest pipes, then on the least stock
// length, then on as many of the kept pipe ends as possible.  Pipes of
// different D or S never hold pieces of one another.  The plan starts from
// the better of two quick ones: first fit, longest elbow first (cutting an
// elbow apart where it may be and a pipe has room for its head), and pipe
// by pipe the whole elbows that fill it fullest.  Up to kExactStockCopies
// elbows of one size an exact search (branch and bound) then looks for a
// better one, within kMaxStockSearchSteps steps and the processor time
// given.  The plan is the same on every run on every machine as long as
// the step count ends the search before the time does (at the default 2 s
// it does, by a wide margin, on any machine of today).
//
// The lower bound on the pipes is, size by size, the fewest pipes whose
// lengths (each plus the widest kerf) add up to the length the pieces and
// their cuts need: ceil(total / longest stock) where the kept pipe ends are
// no longer than the stock.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"

namespace otvod4 {

inline constexpr double kMaxPipeLength = 100000;  // mm, a stock pipe or a kept pipe end
inline constexpr int kMaxStockQuantity = 1000;    // of one elbow
inline constexpr long kMaxStockPieces = 10000;    // of a whole job, its quantities counted
inline constexpr int kExactStockCopies = 40;      // elbows of one size searched exactly
inline constexpr long kMaxStockSearchSteps = 2000000;
inline constexpr double kMaxMitreTilt = 45;  // degrees, a single mitre of a right-angled bend

enum class StockCutKind { kSquare, kMitre };

struct StockPiece {
  std::string name;   // "I-1", "II-1" …, "прямой участок 1"
  double length = 0;  // mm, along the pipe's axis
};

struct StockElbow {
  std::string name;  // "530x800x3x90": names it in the plan and in a refusal
  double d = 0;      // mm, outside diameter of the pipe
  double s = 0;      // mm, wall
  int quantity = 1;
  std::vector<StockPiece> pieces;  // in the order they are cut from the pipe
  // Between pieces i and i + 1: the cut there.  Empty: every cut a mitre.
  std::vector<StockCutKind> joints;
  double mitre_tilt = 0;  // degrees, α: how far every mitre plane of the elbow leans from square
};

// A pipe end kept from earlier work.  D and S of 0: of the job's one size
// (refused when the job has several).
struct StockRemnant {
  double length = 0;
  double d = 0;
  double s = 0;
};

struct PipeStockJob {
  std::vector<StockElbow> elbows;
  double kerf = 0;                    // mm, square to the cut
  std::vector<double> stock_lengths;  // mm, pipes of each as many as needed
  std::vector<StockRemnant> remnants;
  bool joint_at_pipe_end = false;  // an elbow may be cut apart at a mitre
  double seconds = 2;              // processor time the search may take
};

struct StockPlacedPiece {
  int elbow = 0;     // into PipeStockJob::elbows
  int copy = 0;      // 0 … quantity − 1
  int piece = 0;     // into the elbow's pieces
  double start = 0;  // mm, from the pipe's start to the piece's start on the axis
  double length = 0;
};

// Where an elbow is parted at a mitre, the cut lies on the axis next to
// the face and the wedge of (D/2)·tan α on its far side: before the cut
// where the run starts the pipe, after it where the run ends there.
struct StockCut {
  double at = 0;     // mm, where the kerf starts on the axis
  double width = 0;  // mm, the kerf along the axis
  StockCutKind kind = StockCutKind::kSquare;
};

struct StockPipe {
  double length = 0;
  int remnant = -1;  // into PipeStockJob::remnants; −1: a stock pipe
  double d = 0;
  double s = 0;
  std::vector<StockPlacedPiece> pieces;  // from the pipe's start
  std::vector<StockCut> cuts;            // from the pipe's start
  double offcut = 0;                     // mm left past the last cut
};

struct StockPlan {
  std::vector<StockPipe> pipes;  // size by size, in the job's order of sizes
  int lower_bound = 0;           // pipes, see above
  double pieces_length = 0;      // mm, all pieces
  double stock_length = 0;       // mm, all pipes used
  double offcut = 0;             // mm, all offcuts
  int remnants_used = 0;
  bool proven = false;  // the search showed no plan is better
};

// The plan, or what makes it impossible: a job value out of range, a piece
// (with the pieces it cannot be cut apart from) longer than every pipe, a
// stock length shorter than that, a pipe end without its size in a job of
// several sizes.
OrRefusal<StockPlan> PlanPipeStock(const PipeStockJob& job);

// How the plan, its cut table and its drawings name copy `copy` (from 0)
// of the job's elbow `elbow`: "отвод 2" in a job of one elbow,
// "530x800x3x90 №2" in a job of several.
std::string StockElbowName(const PipeStockJob& job, int elbow, int copy);

// Texts typed for the stock, read as common/typed_number.h says and checked
// against their ranges:
//   ParsePipeLength("11 700")     → 11700
//   ParsePipeLength("0")          → "длина трубы должна быть больше 0 и не больше 100 м"
//   ParsePipeLength("x")          → "длина трубы: «x» не число"
//   ParseRemnants("2400,1800")    → {2400, 1800}   (commas or semicolons between, so no decimal comma)
//   ParseRemnants("2400, 1800.5") → {2400, 1800.5}
//   ParseRemnants("2400,,1800")   → "остатки труб: «2400,,1800» — пропущена длина"
//   ParseRemnants("2400,0")       → "остаток трубы «0»: длина должна быть больше 0 и не больше 100 м"
OrRefusal<double> ParsePipeLength(std::string_view text);
OrRefusal<std::vector<double>> ParseRemnants(std::string_view text);

// A list of stock lengths: one, or several separated by commas or
// semicolons (so no decimal comma in a list), each as ParsePipeLength
// reads it:
//   ParsePipeLengths("11 700")     → {11700}
//   ParsePipeLengths("6000;9000")  → {6000, 9000}
//   ParsePipeLengths("6000,,9000") → "длины труб: «6000,,9000» — пропущена длина"
OrRefusal<std::vector<double>> ParsePipeLengths(std::string_view text);

}  // namespace otvod4
