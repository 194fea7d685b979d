#pragma once
// The search behind the pipe stock plan (layout/pipe_stock.h), on the
// pieces of one pipe size, in plain numbers: which run of which elbow goes
// on which pipe.  Where the pieces lie on a pipe is worked out afterwards.
#include <vector>

namespace otvod4::stock {

// One elbow's run of pieces as the search sees it.
struct Shape {
  std::vector<double> length;   // of each piece
  std::vector<bool> mitre;      // the cut between pieces i and i + 1 is a mitre
  std::vector<bool> can_split;  // the elbow may be cut apart there
  double kerf = 0;              // along the axis, a square cut
  double mitre_kerf = 0;        // along the axis, a mitre cut
  double reach = 0;             // (D/2)·tan α: a mitre face past its point on the axis
  std::vector<double> prefix;   // prefix[j]: pieces 0 … j − 1
  std::vector<double> kerfs;    // kerfs[j]: the cuts between pieces 0 … j

  void Prepare();
  int Count() const { return static_cast<int>(length.size()); }
  // Pipe taken by pieces [first, last): their lengths, the cuts between
  // them, the wedge and cut before a mitre face that starts a pipe, the cut
  // (and wedge) after the last.
  double Footprint(int first, int last) const;
  // The width of the cut after piece last − 1, which may run off the pipe.
  double TailKerf(int last) const;
  double Lead(int first) const;
};

struct Copy {
  int elbow = 0;  // into the job's elbows
  int copy = 0;
  const Shape* shape = nullptr;
  double whole = 0;  // its footprint uncut
};

struct Remnant {
  double length = 0;
  int index = 0;  // into the job's remnants
};

struct Group {
  std::vector<Copy> copies;       // longest first, copies of one elbow together
  std::vector<double> stock;      // distinct, longest first
  std::vector<Remnant> remnants;  // longest first
  double widest_kerf = 0;         // of any cut that may end a pipe
};

struct Pipe {
  double length = 0;
  int remnant = -1;  // into Group::remnants
  double fill = 0;   // the footprints on it
  double tail = 0;   // the widest cut that may be its last
};

struct Segment {
  int copy = 0;  // into Group::copies
  int first = 0;
  int last = 0;  // pieces [first, last)
  int pipe = 0;
};

struct Solution {
  std::vector<Pipe> pipes;
  std::vector<Segment> segments;  // in the order placed
};

struct Value {
  int pipes = 0;
  double length = 0;
  int remnants = 0;
};

struct Budget {
  double deadline = 0;  // processor seconds of this thread
  long steps = 0;       // left
};

// A first-fit decreasing plan, each pipe then cut down to the shortest
// stock or kept end that holds it; false when the kept ends run out and no
// stock length is given.
bool FirstFit(const Group& group, Solution& out);
// Pipe by pipe, the whole elbows that fill the longest stock best (a
// bounded search over the kinds of elbow of the group), each pipe then cut
// down as in FirstFit: better than first fit where long elbows pack badly
// with one another.  False as FirstFit.
bool FullestFirst(const Group& group, Solution& out);
// Searches for a better plan than `best` (which must hold one); true when
// it showed that none better exists.  `lower_bound` gets the root bound.
bool SearchExact(const Group& group, Solution& best, Budget& budget, int& lower_bound);
// The fewest pipes that can hold the whole group (see layout/pipe_stock.h).
int LowerBound(const Group& group);
Value ValueOf(const Solution& solution);
// Fewer pipes, then less stock length, then more kept ends.
bool Better(const Value& a, const Value& b);
double ThreadSeconds();

}  // namespace otvod4::stock
