// The three drawings of the main window, written by
// app/drawings/generate_drawings.py: change the script, not this file.
#include "app/drawing_data.h"

namespace otvod4::app {
namespace {

// Dash pattern for the elbow's two dashed parts, kElbow12 and kElbow27; its four entries add up to
// 18, against 14 for the finer pattern below.
constexpr qreal kCentreLine[] = {10, 3, 2, 3};
// Used only by the two horizontal axes of the middle developments, kMiddleDevelopments15 and 31,
// the only 0.6-wide parts in that table.
constexpr qreal kFineCentreLine[] = {8, 2.5, 1.5, 2.5};

constexpr QPointF kElbow0[] = {{79, 104}, {104.92, 104}, {153.63, 121.73}, {193.35, 155.05}, {206.31, 177.5}};
// Inner contour at the same five angles, starting 39 from (79, 251). For example, (85.88, 212) is
// 6.88 across and 39 along, and atan(6.88 / 39) = 10°.
constexpr QPointF kElbow1[] = {{79, 212}, {85.88, 212}, {98.8, 216.7}, {109.34, 225.54}, {112.77, 231.5}};
// kElbow2 to kElbow6 join point i of the inner contour to point i of the outer one. For example,
// kElbow3 runs from (85.88, 212) to (104.92, 104).
constexpr QPointF kElbow2[] = {{79, 212}, {79, 104}};
constexpr QPointF kElbow3[] = {{85.88, 212}, {104.92, 104}};
constexpr QPointF kElbow4[] = {{98.8, 216.7}, {153.63, 121.73}};
constexpr QPointF kElbow5[] = {{109.34, 225.54}, {193.35, 155.05}};
constexpr QPointF kElbow6[] = {{112.77, 231.5}, {206.31, 177.5}};
// kElbow7 to kElbow11 are thin rays from (79, 251) to each inner point in turn. Each joint above
// continues one of them: the joint's step (19.04, −108) has the same slope, 0.176, as the ray's
// (6.88, −39).
constexpr QPointF kElbow7[] = {{79, 251}, {79, 212}};
constexpr QPointF kElbow8[] = {{79, 251}, {85.88, 212}};
constexpr QPointF kElbow9[] = {{79, 251}, {98.8, 216.7}};
constexpr QPointF kElbow10[] = {{79, 251}, {109.34, 225.54}};
constexpr QPointF kElbow11[] = {{79, 251}, {112.77, 231.5}};
// Dashed line across the elbow's straight end at y = 158, halfway between the contour ends at y =
// 104 and y = 212.
constexpr QPointF kElbow12[] = {{64, 158}, {104, 158}};
// Closed strip that starts on the outer contour's last segment, (193.35, 155.05) to (206.31,
// 177.5), and closes through two points 5 away. It is the only kClosed part of the elbow.
constexpr QPointF kElbow13[] = {{193.35, 155.05}, {206.31, 177.5}, {201.98, 180}, {189.46, 158.32}};
// kElbow14 to kElbow21 are eight strokes across that strip. Their first ends step evenly along the
// outer edge at ninths of it, 1.44 in x each time: 193.35 + 1.44 = 194.79, then 196.23.
constexpr QPointF kElbow14[] = {{194.79, 157.55}, {190.1, 159.42}};
constexpr QPointF kElbow15[] = {{196.23, 160.04}, {191.49, 161.83}};
constexpr QPointF kElbow16[] = {{197.67, 162.54}, {192.88, 164.24}};
constexpr QPointF kElbow17[] = {{199.11, 165.03}, {194.27, 166.65}};
constexpr QPointF kElbow18[] = {{200.55, 167.52}, {195.66, 169.06}};
constexpr QPointF kElbow19[] = {{201.99, 170.02}, {197.05, 171.47}};
constexpr QPointF kElbow20[] = {{203.43, 172.51}, {198.44, 173.88}};
constexpr QPointF kElbow21[] = {{204.87, 175.01}, {199.83, 176.29}};
// kElbow22 and 23 are horizontal lines at the contour ends' heights, 104 and 212. They stop at x =
// 76, 3 short of the contour at x = 79.
constexpr QPointF kElbow22[] = {{32, 104}, {76, 104}};
constexpr QPointF kElbow23[] = {{32, 212}, {76, 212}};
// Dimension line at x = 45, inset 0.6 from each end (104.6 to 211.4) for arrows 25 and 26. Its
// span, 212 − 104 = 108, equals 147 − 39, the difference between the outer and inner distances
// from (79, 251). It is labelled D at (34.5, 158).
constexpr QPointF kElbow24[] = {{45, 104.6}, {45, 211.4}};
// Filled triangle with its tip at the line's end and its base 7 back and 4.4 wide (42.8 to 47.2).
// Every dimension arrow in this file has that size.
constexpr QPointF kElbow25[] = {{45, 104.6}, {47.2, 111.6}, {42.8, 111.6}};
constexpr QPointF kElbow26[] = {{45, 211.4}, {42.8, 204.4}, {47.2, 204.4}};
// Centre-line arc of radius 93 about (79, 251), from 60° to 90°: (159.54, 204.5) is 80.54 across
// and 46.5 along, and their hypotenuse is 93. 93 is the mean of the inner and outer distances 39
// and 147.
constexpr QPointF kElbow27[] = {{159.54, 204.5},  {160.5, 206.2},   {161.42, 207.91}, {162.3, 209.65},
                                {163.15, 211.4},  {163.96, 213.17}, {164.73, 214.96}, {165.47, 216.76},
                                {166.17, 218.58}, {166.83, 220.42}, {167.45, 222.26}, {168.03, 224.12},
                                {168.57, 225.99}, {169.08, 227.87}, {169.54, 229.76}, {169.97, 231.66},
                                {170.35, 233.57}, {170.7, 235.49},  {171, 237.41},    {171.27, 239.34},
                                {171.49, 241.28}, {171.67, 243.22}, {171.82, 245.16}, {171.92, 247.11},
                                {171.98, 249.05}, {172, 251}};
// kElbow28 and 29 are extension lines at x = 79 and x = 172, from 253 to 292. They start 2 past
// the arc's centre and end.
constexpr QPointF kElbow28[] = {{79, 253}, {79, 292}};
constexpr QPointF kElbow29[] = {{172, 253}, {172, 292}};
// Dimension between those extension lines at y = 287, inset 0.6 for arrows 31 and 32. Its length,
// 172 − 79 = 93, equals the arc's radius, and it is labelled "Rср".
constexpr QPointF kElbow30[] = {{79.6, 287}, {171.4, 287}};
constexpr QPointF kElbow31[] = {{79.6, 287}, {86.6, 284.8}, {86.6, 289.2}};
constexpr QPointF kElbow32[] = {{171.4, 287}, {164.4, 289.2}, {164.4, 284.8}};
// Sixteen points on a circle of radius 1.6 about (202.21, 175.5), since 203.81 − 202.21 = 1.6.
// Filled, it marks where the leader kElbow34 starts.
constexpr QPointF kElbow33[] = {{203.81, 175.5}, {203.68, 176.11}, {203.34, 176.63}, {202.82, 176.98},
                                {202.21, 177.1}, {201.59, 176.98}, {201.08, 176.63}, {200.73, 176.11},
                                {200.61, 175.5}, {200.73, 174.89}, {201.08, 174.37}, {201.59, 174.02},
                                {202.21, 173.9}, {202.82, 174.02}, {203.34, 174.37}, {203.68, 174.89}};
// The leader runs from the dot's centre to (241, 183), then 16 horizontally to (257, 183). The S
// label sits at (250, 180), 3 off that shelf.
constexpr QPointF kElbow34[] = {{202.21, 175.5}, {241, 183}, {257, 183}};
constexpr QPointF kElbow35[] = {
    {108.87, 81.61},  {110.77, 81.96}, {112.67, 82.33}, {114.57, 82.72}, {116.46, 83.13}, {118.35, 83.56},
    {120.23, 84.02},  {122.11, 84.49}, {123.98, 84.99}, {125.85, 85.5},  {127.71, 86.04}, {129.57, 86.6},
    {131.41, 87.18},  {133.25, 87.78}, {135.09, 88.4},  {136.92, 89.04}, {138.74, 89.71}, {140.55, 90.39},
    {142.35, 91.09},  {144.15, 91.82}, {145.94, 92.56}, {147.72, 93.32}, {149.49, 94.11}, {151.25, 94.91},
    {153, 95.73},     {154.75, 96.58}, {156.48, 97.44}, {158.21, 98.32}, {159.92, 99.22}, {161.62, 100.14},
    {163.32, 101.08}, {165, 102.04}};
// Arrow at the arc's start: tip on the arc, base 7 back and 4.4 wide, turned to follow the arc.
constexpr QPointF kElbow36[] = {{108.87, 81.61}, {116.17, 80.85}, {115.29, 85.16}};
constexpr QPointF kElbow37[] = {{165, 102.04}, {157.8, 100.64}, {159.9, 96.77}};
// Larger arc of radius 197 about the same point. It runs from about 2.6° at (87.94, 54.2), which
// is 8.94 across and 196.8 along, to about 57.4° at (244.96, 144.86). It carries the second arc
// label, and arrows 39 and 40 sit at its ends.
constexpr QPointF kElbow38[] = {
    {87.94, 54.2},    {89.92, 54.3},    {91.9, 54.42},    {93.88, 54.56},   {95.85, 54.72},
    {97.83, 54.9},    {99.8, 55.1},     {101.77, 55.32},  {103.74, 55.56},  {105.71, 55.82},
    {107.67, 56.1},   {109.63, 56.4},   {111.59, 56.71},  {113.54, 57.05},  {115.49, 57.41},
    {117.44, 57.79},  {119.38, 58.18},  {121.32, 58.6},   {123.26, 59.04},  {125.19, 59.49},
    {127.12, 59.97},  {129.04, 60.46},  {130.95, 60.97},  {132.86, 61.51},  {134.77, 62.06},
    {136.67, 62.63},  {138.56, 63.22},  {140.45, 63.83},  {142.33, 64.46},  {144.2, 65.1},
    {146.07, 65.77},  {147.93, 66.45},  {149.79, 67.16},  {151.63, 67.88},  {153.47, 68.62},
    {155.31, 69.38},  {157.13, 70.16},  {158.95, 70.95},  {160.76, 71.77},  {162.56, 72.6},
    {164.35, 73.45},  {166.13, 74.32},  {167.91, 75.2},   {169.67, 76.11},  {171.43, 77.03},
    {173.18, 77.97},  {174.91, 78.92},  {176.64, 79.9},   {178.36, 80.89},  {180.07, 81.9},
    {181.76, 82.93},  {183.45, 83.97},  {185.13, 85.03},  {186.79, 86.11},  {188.45, 87.2},
    {190.09, 88.31},  {191.72, 89.44},  {193.34, 90.58},  {194.95, 91.74},  {196.55, 92.91},
    {198.13, 94.11},  {199.71, 95.31},  {201.27, 96.54},  {202.82, 97.77},  {204.35, 99.03},
    {205.88, 100.3},  {207.39, 101.58}, {208.89, 102.88}, {210.37, 104.2},  {211.84, 105.53},
    {213.3, 106.87},  {214.74, 108.23}, {216.18, 109.61}, {217.59, 111},    {218.99, 112.4},
    {220.38, 113.81}, {221.76, 115.24}, {223.12, 116.69}, {224.46, 118.15}, {225.79, 119.62},
    {227.11, 121.1},  {228.41, 122.6},  {229.69, 124.11}, {230.96, 125.63}, {232.22, 127.17},
    {233.46, 128.72}, {234.68, 130.28}, {235.89, 131.85}, {237.08, 133.44}, {238.25, 135.04},
    {239.41, 136.65}, {240.56, 138.27}, {241.68, 139.9},  {242.79, 141.54}, {243.89, 143.2},
    {244.96, 144.86}};
constexpr QPointF kElbow39[] = {{87.94, 54.2}, {95.08, 52.51}, {94.76, 56.9}};
constexpr QPointF kElbow40[] = {{244.96, 144.86}, {239.22, 140.3}, {242.86, 137.83}};
constexpr DrawingPart kElbowParts[] = {
    {DrawingPart::kOpen, 2, false, {}, kElbow0},
    {DrawingPart::kOpen, 2, false, {}, kElbow1},
    {DrawingPart::kOpen, 2, false, {}, kElbow2},
    {DrawingPart::kOpen, 2, false, {}, kElbow3},
    {DrawingPart::kOpen, 2, false, {}, kElbow4},
    {DrawingPart::kOpen, 2, false, {}, kElbow5},
    {DrawingPart::kOpen, 2, false, {}, kElbow6},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow7},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow8},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow9},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow10},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow11},
    {DrawingPart::kOpen, 0.8, true, kCentreLine, kElbow12},
    {DrawingPart::kClosed, 0.8, true, {}, kElbow13},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow14},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow15},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow16},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow17},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow18},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow19},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow20},
    {DrawingPart::kOpen, 0.6, true, {}, kElbow21},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow22},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow23},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow24},
    {DrawingPart::kFilled, 0, false, {}, kElbow25},
    {DrawingPart::kFilled, 0, false, {}, kElbow26},
    {DrawingPart::kOpen, 0.8, true, kCentreLine, kElbow27},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow28},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow29},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow30},
    {DrawingPart::kFilled, 0, false, {}, kElbow31},
    {DrawingPart::kFilled, 0, false, {}, kElbow32},
    {DrawingPart::kFilled, 0, false, {}, kElbow33},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow34},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow35},
    {DrawingPart::kFilled, 0, false, {}, kElbow36},
    {DrawingPart::kFilled, 0, false, {}, kElbow37},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow38},
    {DrawingPart::kFilled, 0, false, {}, kElbow39},
    {DrawingPart::kFilled, 0, false, {}, kElbow40},
};
constexpr DrawingText kElbowTexts[] = {
    {"I", DrawingText::kAlong, DrawingText::kMiddle, {89.63, 134.46}, 10.08, 0, 0, 1.82, false},
    {"II", DrawingText::kAlong, DrawingText::kMiddle, {120.73, 141.36}, 10.08, 0, 0, 1.82, false},
    {"II", DrawingText::kAlong, DrawingText::kMiddle, {157.42, 162.54}, 10.08, 0, 0, 1.82, false},
    {"I", DrawingText::kAlong, DrawingText::kMiddle, {178.94, 186.02}, 10.08, 0, 0, 1.82, false},
    {"D", DrawingText::kUp, DrawingText::kMiddle, {34.5, 158}, 11.52, 0, 0, 1, true},
    {"Rср", DrawingText::kAlong, DrawingText::kMiddle, {131, 280}, 11.52, 0, 0, 1, true},
    {"S", DrawingText::kAlong, DrawingText::kMiddle, {250, 180}, 10.8, 0, 0, 1, true},
    {"Beta/3", DrawingText::kOnArc, DrawingText::kMiddle, {79, 251}, 7.56, 176, 70, 0.79, true},
    {"15<=Beta<=90", DrawingText::kOnArc, DrawingText::kMiddle, {79, 251}, 9, 200, 60, 0.94, true},
};

// Closed outline from the base y = 105 up to a curve and back. The curve is sampled at 13 stations
// 22.33 apart, since 268 / 12 = 22.33. Its height above the base is 18 at both ends and 58 in the
// middle (105 − 47), symmetric about x = 483.
constexpr QPointF kEndDevelopments0[] = {{349, 105},      {349, 87},    {371.33, 84.32}, {393.67, 77},
                                         {416, 67},       {438.33, 57}, {460.67, 49.68}, {483, 47},
                                         {505.33, 49.68}, {527.67, 57}, {550, 67},       {572.33, 77},
                                         {594.67, 84.32}, {617, 87},    {617, 105}};
// kEndDevelopments1 to 11 are lines from the base up to the curve at each inner station. For
// example, x = 416 rises to 67, 38 above the base.
constexpr QPointF kEndDevelopments1[] = {{371.33, 105}, {371.33, 84.32}};
constexpr QPointF kEndDevelopments2[] = {{393.67, 105}, {393.67, 77}};
constexpr QPointF kEndDevelopments3[] = {{416, 105}, {416, 67}};
constexpr QPointF kEndDevelopments4[] = {{438.33, 105}, {438.33, 57}};
constexpr QPointF kEndDevelopments5[] = {{460.67, 105}, {460.67, 49.68}};
constexpr QPointF kEndDevelopments6[] = {{483, 105}, {483, 47}};
constexpr QPointF kEndDevelopments7[] = {{505.33, 105}, {505.33, 49.68}};
constexpr QPointF kEndDevelopments8[] = {{527.67, 105}, {527.67, 57}};
constexpr QPointF kEndDevelopments9[] = {{550, 105}, {550, 67}};
constexpr QPointF kEndDevelopments10[] = {{572.33, 105}, {572.33, 77}};
constexpr QPointF kEndDevelopments11[] = {{594.67, 105}, {594.67, 84.32}};
// Second outline with its base at y = 211. Its heights are 58 at the ends (211 − 153) and 18 in
// the middle (211 − 193), the reverse of the first outline, so its h1 and h7 labels swap places
// too.
constexpr QPointF kEndDevelopments12[] = {{349, 211},       {349, 153},    {371.33, 155.68}, {393.67, 163},
                                          {416, 173},       {438.33, 183}, {460.67, 190.32}, {483, 193},
                                          {505.33, 190.32}, {527.67, 183}, {550, 173},       {572.33, 163},
                                          {594.67, 155.68}, {617, 153},    {617, 211}};
constexpr QPointF kEndDevelopments13[] = {{371.33, 211}, {371.33, 155.68}};
constexpr QPointF kEndDevelopments14[] = {{393.67, 211}, {393.67, 163}};
constexpr QPointF kEndDevelopments15[] = {{416, 211}, {416, 173}};
constexpr QPointF kEndDevelopments16[] = {{438.33, 211}, {438.33, 183}};
constexpr QPointF kEndDevelopments17[] = {{460.67, 211}, {460.67, 190.32}};
constexpr QPointF kEndDevelopments18[] = {{483, 211}, {483, 193}};
constexpr QPointF kEndDevelopments19[] = {{505.33, 211}, {505.33, 190.32}};
constexpr QPointF kEndDevelopments20[] = {{527.67, 211}, {527.67, 183}};
constexpr QPointF kEndDevelopments21[] = {{550, 211}, {550, 173}};
constexpr QPointF kEndDevelopments22[] = {{572.33, 211}, {572.33, 163}};
constexpr QPointF kEndDevelopments23[] = {{594.67, 211}, {594.67, 155.68}};
// kEndDevelopments24 and 25 are extension lines at both ends, from 107 to 151, 2 clear of the
// first base and of the second outline's ends.
constexpr QPointF kEndDevelopments24[] = {{349, 107}, {349, 151}};
constexpr QPointF kEndDevelopments25[] = {{617, 107}, {617, 151}};
// Extension line at the first inner station, x = 371.33. It reaches 124, past dimension A at y =
// 120.
constexpr QPointF kEndDevelopments26[] = {{371.33, 107}, {371.33, 124}};
// Dimension A covers one station step, from 349 to 371.33, inset 0.5 at each end for arrows 28 and
// 29. Its label is at x = 360.17, the midpoint of 349.5 and 370.83.
constexpr QPointF kEndDevelopments27[] = {{349.5, 120}, {370.83, 120}};
constexpr QPointF kEndDevelopments28[] = {{349.5, 120}, {356.5, 117.8}, {356.5, 122.2}};
constexpr QPointF kEndDevelopments29[] = {{370.83, 120}, {363.83, 122.2}, {363.83, 117.8}};
// Dimension B spans the full width of 268 at y = 138, and its label sits at x = 483, the middle.
constexpr QPointF kEndDevelopments30[] = {{349.5, 138}, {616.5, 138}};
constexpr QPointF kEndDevelopments31[] = {{349.5, 138}, {356.5, 135.8}, {356.5, 140.2}};
constexpr QPointF kEndDevelopments32[] = {{616.5, 138}, {609.5, 140.2}, {609.5, 135.8}};
// Dot of radius 1.5 at (617, 96), on the first outline's right edge, midway between 87 and 105.
// kEndDevelopments36 is the matching dot at (617, 181) on the second outline.
constexpr QPointF kEndDevelopments33[] = {{618.5, 96}, {618.39, 96.57}, {618.06, 97.06}, {617.57, 97.39},
                                          {617, 97.5}, {616.43, 97.39}, {615.94, 97.06}, {615.61, 96.57},
                                          {615.5, 96}, {615.61, 95.43}, {615.94, 94.94}, {616.43, 94.61},
                                          {617, 94.5}, {617.57, 94.61}, {618.06, 94.94}, {618.39, 95.43}};
constexpr QPointF kEndDevelopments34[] = {{617, 96}, {640, 125}};
constexpr QPointF kEndDevelopments35[] = {{640, 125}, {634.7, 121.54}, {637.84, 119.06}};
constexpr QPointF kEndDevelopments36[] = {{618.5, 181}, {618.39, 181.57}, {618.06, 182.06}, {617.57, 182.39},
                                          {617, 182.5}, {616.43, 182.39}, {615.94, 182.06}, {615.61, 181.57},
                                          {615.5, 181}, {615.61, 180.43}, {615.94, 179.94}, {616.43, 179.61},
                                          {617, 179.5}, {617.57, 179.61}, {618.06, 179.94}, {618.39, 180.43}};
constexpr QPointF kEndDevelopments37[] = {{617, 181}, {640, 133}};
constexpr QPointF kEndDevelopments38[] = {{640, 133}, {639.21, 139.28}, {635.6, 137.55}};
// The two kClosed outlines carry 2 and false. All other lines carry 0.8 and true, and each filled
// arrow or dot carries 0 and false.
constexpr DrawingPart kEndDevelopmentsParts[] = {
    {DrawingPart::kClosed, 2, false, {}, kEndDevelopments0},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments1},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments2},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments3},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments4},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments5},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments6},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments7},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments8},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments9},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments10},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments11},
    {DrawingPart::kClosed, 2, false, {}, kEndDevelopments12},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments13},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments14},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments15},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments16},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments17},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments18},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments19},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments20},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments21},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments22},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments23},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments24},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments25},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments26},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments27},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments28},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments29},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments30},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments31},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments32},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments33},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments34},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments35},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments36},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments37},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments38},
};
constexpr DrawingText kEndDevelopmentsTexts[] = {
    {"h1", DrawingText::kAlong, DrawingText::kStart, {351.5, 99.5}, 7.2, 0, 0, 0.75, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {418.5, 89.5}, 7.2, 0, 0, 0.75, true},
    {"h7", DrawingText::kAlong, DrawingText::kStart, {485.5, 79.5}, 7.2, 0, 0, 0.75, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {552.5, 89.5}, 7.2, 0, 0, 0.75, true},
    {"h1", DrawingText::kAlong, DrawingText::kEnd, {614.5, 99.5}, 7.2, 0, 0, 0.75, true},
    {"h7", DrawingText::kAlong, DrawingText::kStart, {351.5, 185.5}, 7.2, 0, 0, 0.75, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {418.5, 195.5}, 7.2, 0, 0, 0.75, true},
    {"h1", DrawingText::kAlong, DrawingText::kStart, {485.5, 205.5}, 7.2, 0, 0, 0.75, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {552.5, 195.5}, 7.2, 0, 0, 0.75, true},
    {"h7", DrawingText::kAlong, DrawingText::kEnd, {614.5, 185.5}, 7.2, 0, 0, 0.75, true},
    {"A", DrawingText::kAlong, DrawingText::kMiddle, {360.17, 117}, 7.2, 0, 0, 0.75, true},
    {"B", DrawingText::kAlong, DrawingText::kMiddle, {483, 135}, 7.2, 0, 0, 0.75, true},
    {"I", DrawingText::kAlong, DrawingText::kMiddle, {648, 136}, 12.96, 0, 0, 2.34, false},
};

// Upper edge of the first middle development, from (337.95, 266) to (551.14, 266). Its lowest y is
// 246, at x = 444.54, the midpoint of the 213.19 span.
constexpr QPointF kMiddleDevelopments0[] = {
    {337.95, 266},    {339.32, 265.91}, {341.14, 265.81}, {343.31, 265.7},  {345.72, 265.56},
    {348.27, 265.39}, {350.85, 265.19}, {353.37, 264.95}, {355.71, 264.66}, {357.93, 264.32},
    {360.15, 263.94}, {362.37, 263.52}, {364.59, 263.06}, {366.82, 262.57}, {369.04, 262.06},
    {371.26, 261.54}, {373.48, 261},    {375.7, 260.44},  {377.92, 259.84}, {380.14, 259.22},
    {382.36, 258.58}, {384.58, 257.93}, {386.8, 257.28},  {389.02, 256.63}, {391.24, 256},
    {393.46, 255.37}, {395.69, 254.72}, {397.91, 254.07}, {400.13, 253.42}, {402.35, 252.78},
    {404.57, 252.16}, {406.79, 251.56}, {409.01, 251},    {411.23, 250.46}, {413.45, 249.94},
    {415.67, 249.43}, {417.89, 248.94}, {420.11, 248.48}, {422.33, 248.06}, {424.55, 247.68},
    {426.78, 247.34}, {429, 247.04},    {431.22, 246.78}, {433.44, 246.55}, {435.66, 246.36},
    {437.88, 246.2},  {440.1, 246.09},  {442.32, 246.02}, {444.54, 246},    {446.76, 246.02},
    {448.98, 246.09}, {451.2, 246.2},   {453.42, 246.36}, {455.65, 246.55}, {457.87, 246.78},
    {460.09, 247.04}, {462.31, 247.34}, {464.53, 247.68}, {466.75, 248.06}, {468.97, 248.48},
    {471.19, 248.94}, {473.41, 249.43}, {475.63, 249.94}, {477.85, 250.46}, {480.07, 251},
    {482.29, 251.56}, {484.51, 252.16}, {486.74, 252.78}, {488.96, 253.42}, {491.18, 254.07},
    {493.4, 254.72},  {495.62, 255.37}, {497.84, 256},    {500.06, 256.63}, {502.28, 257.28},
    {504.5, 257.93},  {506.72, 258.58}, {508.94, 259.22}, {511.16, 259.84}, {513.38, 260.44},
    {515.61, 261},    {517.83, 261.54}, {520.05, 262.06}, {522.27, 262.57}, {524.49, 263.06},
    {526.71, 263.52}, {528.93, 263.94}, {531.15, 264.32}, {533.37, 264.66}, {535.71, 264.95},
    {538.23, 265.19}, {540.81, 265.39}, {543.36, 265.56}, {545.78, 265.7},  {547.94, 265.81},
    {549.77, 265.91}, {551.14, 266}};
// Mirror of the upper edge about y = 280: 266 becomes 294 and 246 becomes 314, so the half-height
// is 14 at the ends and 34 in the middle.
constexpr QPointF kMiddleDevelopments1[] = {
    {337.95, 294},    {339.32, 294.09}, {341.14, 294.19}, {343.31, 294.3},  {345.72, 294.44},
    {348.27, 294.61}, {350.85, 294.81}, {353.37, 295.05}, {355.71, 295.34}, {357.93, 295.68},
    {360.15, 296.06}, {362.37, 296.48}, {364.59, 296.94}, {366.82, 297.43}, {369.04, 297.94},
    {371.26, 298.46}, {373.48, 299},    {375.7, 299.56},  {377.92, 300.16}, {380.14, 300.78},
    {382.36, 301.42}, {384.58, 302.07}, {386.8, 302.72},  {389.02, 303.37}, {391.24, 304},
    {393.46, 304.63}, {395.69, 305.28}, {397.91, 305.93}, {400.13, 306.58}, {402.35, 307.22},
    {404.57, 307.84}, {406.79, 308.44}, {409.01, 309},    {411.23, 309.54}, {413.45, 310.06},
    {415.67, 310.57}, {417.89, 311.06}, {420.11, 311.52}, {422.33, 311.94}, {424.55, 312.32},
    {426.78, 312.66}, {429, 312.96},    {431.22, 313.22}, {433.44, 313.45}, {435.66, 313.64},
    {437.88, 313.8},  {440.1, 313.91},  {442.32, 313.98}, {444.54, 314},    {446.76, 313.98},
    {448.98, 313.91}, {451.2, 313.8},   {453.42, 313.64}, {455.65, 313.45}, {457.87, 313.22},
    {460.09, 312.96}, {462.31, 312.66}, {464.53, 312.32}, {466.75, 311.94}, {468.97, 311.52},
    {471.19, 311.06}, {473.41, 310.57}, {475.63, 310.06}, {477.85, 309.54}, {480.07, 309},
    {482.29, 308.44}, {484.51, 307.84}, {486.74, 307.22}, {488.96, 306.58}, {491.18, 305.93},
    {493.4, 305.28},  {495.62, 304.63}, {497.84, 304},    {500.06, 303.37}, {502.28, 302.72},
    {504.5, 302.07},  {506.72, 301.42}, {508.94, 300.78}, {511.16, 300.16}, {513.38, 299.56},
    {515.61, 299},    {517.83, 298.46}, {520.05, 297.94}, {522.27, 297.43}, {524.49, 296.94},
    {526.71, 296.48}, {528.93, 296.06}, {531.15, 295.68}, {533.37, 295.34}, {535.71, 295.05},
    {538.23, 294.81}, {540.81, 294.61}, {543.36, 294.44}, {545.78, 294.3},  {547.94, 294.19},
    {549.77, 294.09}, {551.14, 294}};
// kMiddleDevelopments2 and 3 close the outline at both ends from 266 to 294. They are the last of
// its four 2-wide parts.
constexpr QPointF kMiddleDevelopments2[] = {{337.95, 266}, {337.95, 294}};
constexpr QPointF kMiddleDevelopments3[] = {{551.14, 266}, {551.14, 294}};
constexpr QPointF kMiddleDevelopments4[] = {{355.71, 264.66}, {355.71, 295.34}};
constexpr QPointF kMiddleDevelopments5[] = {{373.48, 261}, {373.48, 299}};
constexpr QPointF kMiddleDevelopments6[] = {{391.24, 256}, {391.24, 304}};
constexpr QPointF kMiddleDevelopments7[] = {{409.01, 251}, {409.01, 309}};
constexpr QPointF kMiddleDevelopments8[] = {{426.78, 247.34}, {426.78, 312.66}};
constexpr QPointF kMiddleDevelopments9[] = {{444.54, 246}, {444.54, 314}};
constexpr QPointF kMiddleDevelopments10[] = {{462.31, 247.34}, {462.31, 312.66}};
constexpr QPointF kMiddleDevelopments11[] = {{480.07, 251}, {480.07, 309}};
constexpr QPointF kMiddleDevelopments12[] = {{497.84, 256}, {497.84, 304}};
constexpr QPointF kMiddleDevelopments13[] = {{515.61, 261}, {515.61, 299}};
constexpr QPointF kMiddleDevelopments14[] = {{533.37, 264.66}, {533.37, 295.34}};
// Axis at y = 280, extended 8 beyond each end: 329.95 = 337.95 − 8 and 559.14 = 551.14 + 8.
constexpr QPointF kMiddleDevelopments15[] = {{329.95, 280}, {559.14, 280}};
// Upper edge of the second development, centred on y = 365. It is 34 from the axis at the ends
// (331) and 14 in the middle (351), the reverse of the first development.
constexpr QPointF kMiddleDevelopments16[] = {
    {337.95, 331},    {339.32, 331.09}, {341.14, 331.19}, {343.31, 331.3},  {345.72, 331.44},
    {348.27, 331.61}, {350.85, 331.81}, {353.37, 332.05}, {355.71, 332.34}, {357.93, 332.68},
    {360.15, 333.06}, {362.37, 333.48}, {364.59, 333.94}, {366.82, 334.43}, {369.04, 334.94},
    {371.26, 335.46}, {373.48, 336},    {375.7, 336.56},  {377.92, 337.16}, {380.14, 337.78},
    {382.36, 338.42}, {384.58, 339.07}, {386.8, 339.72},  {389.02, 340.37}, {391.24, 341},
    {393.46, 341.63}, {395.69, 342.28}, {397.91, 342.93}, {400.13, 343.58}, {402.35, 344.22},
    {404.57, 344.84}, {406.79, 345.44}, {409.01, 346},    {411.23, 346.54}, {413.45, 347.06},
    {415.67, 347.57}, {417.89, 348.06}, {420.11, 348.52}, {422.33, 348.94}, {424.55, 349.32},
    {426.78, 349.66}, {429, 349.96},    {431.22, 350.22}, {433.44, 350.45}, {435.66, 350.64},
    {437.88, 350.8},  {440.1, 350.91},  {442.32, 350.98}, {444.54, 351},    {446.76, 350.98},
    {448.98, 350.91}, {451.2, 350.8},   {453.42, 350.64}, {455.65, 350.45}, {457.87, 350.22},
    {460.09, 349.96}, {462.31, 349.66}, {464.53, 349.32}, {466.75, 348.94}, {468.97, 348.52},
    {471.19, 348.06}, {473.41, 347.57}, {475.63, 347.06}, {477.85, 346.54}, {480.07, 346},
    {482.29, 345.44}, {484.51, 344.84}, {486.74, 344.22}, {488.96, 343.58}, {491.18, 342.93},
    {493.4, 342.28},  {495.62, 341.63}, {497.84, 341},    {500.06, 340.37}, {502.28, 339.72},
    {504.5, 339.07},  {506.72, 338.42}, {508.94, 337.78}, {511.16, 337.16}, {513.38, 336.56},
    {515.61, 336},    {517.83, 335.46}, {520.05, 334.94}, {522.27, 334.43}, {524.49, 333.94},
    {526.71, 333.48}, {528.93, 333.06}, {531.15, 332.68}, {533.37, 332.34}, {535.71, 332.05},
    {538.23, 331.81}, {540.81, 331.61}, {543.36, 331.44}, {545.78, 331.3},  {547.94, 331.19},
    {549.77, 331.09}, {551.14, 331}};
// Lower edge, the mirror about y = 365: 399 at the ends and 379 in the middle.
constexpr QPointF kMiddleDevelopments17[] = {
    {337.95, 399},    {339.32, 398.91}, {341.14, 398.81}, {343.31, 398.7},  {345.72, 398.56},
    {348.27, 398.39}, {350.85, 398.19}, {353.37, 397.95}, {355.71, 397.66}, {357.93, 397.32},
    {360.15, 396.94}, {362.37, 396.52}, {364.59, 396.06}, {366.82, 395.57}, {369.04, 395.06},
    {371.26, 394.54}, {373.48, 394},    {375.7, 393.44},  {377.92, 392.84}, {380.14, 392.22},
    {382.36, 391.58}, {384.58, 390.93}, {386.8, 390.28},  {389.02, 389.63}, {391.24, 389},
    {393.46, 388.37}, {395.69, 387.72}, {397.91, 387.07}, {400.13, 386.42}, {402.35, 385.78},
    {404.57, 385.16}, {406.79, 384.56}, {409.01, 384},    {411.23, 383.46}, {413.45, 382.94},
    {415.67, 382.43}, {417.89, 381.94}, {420.11, 381.48}, {422.33, 381.06}, {424.55, 380.68},
    {426.78, 380.34}, {429, 380.04},    {431.22, 379.78}, {433.44, 379.55}, {435.66, 379.36},
    {437.88, 379.2},  {440.1, 379.09},  {442.32, 379.02}, {444.54, 379},    {446.76, 379.02},
    {448.98, 379.09}, {451.2, 379.2},   {453.42, 379.36}, {455.65, 379.55}, {457.87, 379.78},
    {460.09, 380.04}, {462.31, 380.34}, {464.53, 380.68}, {466.75, 381.06}, {468.97, 381.48},
    {471.19, 381.94}, {473.41, 382.43}, {475.63, 382.94}, {477.85, 383.46}, {480.07, 384},
    {482.29, 384.56}, {484.51, 385.16}, {486.74, 385.78}, {488.96, 386.42}, {491.18, 387.07},
    {493.4, 387.72},  {495.62, 388.37}, {497.84, 389},    {500.06, 389.63}, {502.28, 390.28},
    {504.5, 390.93},  {506.72, 391.58}, {508.94, 392.22}, {511.16, 392.84}, {513.38, 393.44},
    {515.61, 394},    {517.83, 394.54}, {520.05, 395.06}, {522.27, 395.57}, {524.49, 396.06},
    {526.71, 396.52}, {528.93, 396.94}, {531.15, 397.32}, {533.37, 397.66}, {535.71, 397.95},
    {538.23, 398.19}, {540.81, 398.39}, {543.36, 398.56}, {545.78, 398.7},  {547.94, 398.81},
    {549.77, 398.91}, {551.14, 399}};
constexpr QPointF kMiddleDevelopments18[] = {{337.95, 331}, {337.95, 399}};
constexpr QPointF kMiddleDevelopments19[] = {{551.14, 331}, {551.14, 399}};
constexpr QPointF kMiddleDevelopments20[] = {{355.71, 332.34}, {355.71, 397.66}};
constexpr QPointF kMiddleDevelopments21[] = {{373.48, 336}, {373.48, 394}};
constexpr QPointF kMiddleDevelopments22[] = {{391.24, 341}, {391.24, 389}};
constexpr QPointF kMiddleDevelopments23[] = {{409.01, 346}, {409.01, 384}};
constexpr QPointF kMiddleDevelopments24[] = {{426.78, 349.66}, {426.78, 380.34}};
constexpr QPointF kMiddleDevelopments25[] = {{444.54, 351}, {444.54, 379}};
constexpr QPointF kMiddleDevelopments26[] = {{462.31, 349.66}, {462.31, 380.34}};
constexpr QPointF kMiddleDevelopments27[] = {{480.07, 346}, {480.07, 384}};
constexpr QPointF kMiddleDevelopments28[] = {{497.84, 341}, {497.84, 389}};
constexpr QPointF kMiddleDevelopments29[] = {{515.61, 336}, {515.61, 394}};
constexpr QPointF kMiddleDevelopments30[] = {{533.37, 332.34}, {533.37, 397.66}};
// Axis of the second development at y = 365, with the same extents as kMiddleDevelopments15.
constexpr QPointF kMiddleDevelopments31[] = {{329.95, 365}, {559.14, 365}};
// Dot of radius 1.4 at (551.14, 292), 2 inside the first development's corner (551.14, 294).
// kMiddleDevelopments35 is the matching dot at (551.14, 351), on the second development's edge.
constexpr QPointF kMiddleDevelopments32[] = {
    {552.54, 292},    {552.43, 292.54}, {552.13, 292.99}, {551.67, 293.29}, {551.14, 293.4},  {550.6, 293.29},
    {550.15, 292.99}, {549.84, 292.54}, {549.74, 292},    {549.84, 291.46}, {550.15, 291.01}, {550.6, 290.71},
    {551.14, 290.6},  {551.67, 290.71}, {552.13, 291.01}, {552.43, 291.46}};
// The leader descends to (591.36, 316), where arrow 34 sits, 6 long and 4 wide. Leader 36 rises
// from the second dot to (591.36, 328), so both end beside the label II at (601.02, 329).
constexpr QPointF kMiddleDevelopments33[] = {{551.14, 292}, {591.36, 316}};
constexpr QPointF kMiddleDevelopments34[] = {{591.36, 316}, {585.18, 314.64}, {587.23, 311.21}};
constexpr QPointF kMiddleDevelopments35[] = {
    {552.54, 351},    {552.43, 351.54}, {552.13, 351.99}, {551.67, 352.29}, {551.14, 352.4},  {550.6, 352.29},
    {550.15, 351.99}, {549.84, 351.54}, {549.74, 351},    {549.84, 350.46}, {550.15, 350.01}, {550.6, 349.71},
    {551.14, 349.6},  {551.67, 349.71}, {552.13, 350.01}, {552.43, 350.46}};
constexpr QPointF kMiddleDevelopments36[] = {{551.14, 351}, {591.36, 328}};
constexpr QPointF kMiddleDevelopments37[] = {{591.36, 328}, {587.15, 332.71}, {585.16, 329.24}};
constexpr DrawingPart kMiddleDevelopmentsParts[] = {
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments0},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments1},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments2},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments3},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments4},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments5},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments6},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments7},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments8},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments9},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments10},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments11},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments12},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments13},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments14},
    {DrawingPart::kOpen, 0.6, true, kFineCentreLine, kMiddleDevelopments15},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments16},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments17},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments18},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments19},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments20},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments21},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments22},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments23},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments24},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments25},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments26},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments27},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments28},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments29},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments30},
    {DrawingPart::kOpen, 0.6, true, kFineCentreLine, kMiddleDevelopments31},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments32},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments33},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments34},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments35},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments36},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments37},
};
// Each of stations 0, 3, 6, 9 and 12 gets a pair of labels, one on each side of its axis, placed 2
// from the station: 339.95 = 337.95 + 2. Station 12 uses kEnd at 549.14.
constexpr DrawingText kMiddleDevelopmentsTexts[] = {
    {"h1", DrawingText::kAlong, DrawingText::kStart, {339.95, 276}, 6.48, 0, 0, 0.67, true},
    {"h1", DrawingText::kAlong, DrawingText::kStart, {339.95, 290}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {393.24, 271}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {393.24, 295}, 6.48, 0, 0, 0.67, true},
    {"h7", DrawingText::kAlong, DrawingText::kStart, {446.54, 266}, 6.48, 0, 0, 0.67, true},
    {"h7", DrawingText::kAlong, DrawingText::kStart, {446.54, 300}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {499.84, 271}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {499.84, 295}, 6.48, 0, 0, 0.67, true},
    {"h1", DrawingText::kAlong, DrawingText::kEnd, {549.14, 276}, 6.48, 0, 0, 0.67, true},
    {"h1", DrawingText::kAlong, DrawingText::kEnd, {549.14, 290}, 6.48, 0, 0, 0.67, true},
    {"h7", DrawingText::kAlong, DrawingText::kStart, {339.95, 351}, 6.48, 0, 0, 0.67, true},
    {"h7", DrawingText::kAlong, DrawingText::kStart, {339.95, 385}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {393.24, 356}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {393.24, 380}, 6.48, 0, 0, 0.67, true},
    {"h1", DrawingText::kAlong, DrawingText::kStart, {446.54, 361}, 6.48, 0, 0, 0.67, true},
    {"h1", DrawingText::kAlong, DrawingText::kStart, {446.54, 375}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {499.84, 356}, 6.48, 0, 0, 0.67, true},
    {"h4", DrawingText::kAlong, DrawingText::kStart, {499.84, 380}, 6.48, 0, 0, 0.67, true},
    {"h7", DrawingText::kAlong, DrawingText::kEnd, {549.14, 351}, 6.48, 0, 0, 0.67, true},
    {"h7", DrawingText::kAlong, DrawingText::kEnd, {549.14, 385}, 6.48, 0, 0, 0.67, true},
    {"II", DrawingText::kAlong, DrawingText::kMiddle, {601.02, 329}, 12.96, 0, 0, 2.34, false},
};

}  // namespace

// The rectangle spans x from −108 to 393 and y from 27 to 325. It encloses every point and anchor
// of the elbow, whose x runs from 32 to 257 and y from 54.2 to 292.
const Drawing kElbowDrawing{QRectF(-108, 27, 501, 298), kElbowParts, kElbowTexts};
const Drawing kEndDevelopmentsDrawing{QRectF(312, 28, 350, 209), kEndDevelopmentsParts,
                                      kEndDevelopmentsTexts};
// Spans x 276 to 634 and y 220 to 433, enclosing parts at x 329.95 to 591.36, the label II at
// 601.02, and y 246 to 399.
const Drawing kMiddleDevelopmentsDrawing{QRectF(276, 220, 358, 213), kMiddleDevelopmentsParts,
                                         kMiddleDevelopmentsTexts};

}  // namespace otvod4::app
