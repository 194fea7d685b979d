// The three drawings of the main window, written by
// app/drawings/generate_drawings.py: change the script, not this file.
#include "app/drawing_data.h"

namespace otvod4::app {
namespace {

constexpr qreal kCentreLine[] = {10, 3, 2, 3};
constexpr qreal kFineCentreLine[] = {8, 2.5, 1.5, 2.5};

constexpr QPointF kElbow0[] = {{79, 104}, {104.92, 104}, {153.63, 121.73}, {193.35, 155.05}, {206.31, 177.5}};
constexpr QPointF kElbow1[] = {{79, 212}, {85.88, 212}, {98.8, 216.7}, {109.34, 225.54}, {112.77, 231.5}};
constexpr QPointF kElbow2[] = {{79, 212}, {79, 104}};
constexpr QPointF kElbow3[] = {{85.88, 212}, {104.92, 104}};
constexpr QPointF kElbow4[] = {{98.8, 216.7}, {153.63, 121.73}};
constexpr QPointF kElbow5[] = {{109.34, 225.54}, {193.35, 155.05}};
constexpr QPointF kElbow6[] = {{112.77, 231.5}, {206.31, 177.5}};
constexpr QPointF kElbow7[] = {{79, 251}, {79, 212}};
constexpr QPointF kElbow8[] = {{79, 251}, {85.88, 212}};
constexpr QPointF kElbow9[] = {{79, 251}, {98.8, 216.7}};
constexpr QPointF kElbow10[] = {{79, 251}, {109.34, 225.54}};
constexpr QPointF kElbow11[] = {{79, 251}, {112.77, 231.5}};
constexpr QPointF kElbow12[] = {{64, 158}, {104, 158}};
constexpr QPointF kElbow13[] = {{193.35, 155.05}, {206.31, 177.5}, {201.98, 180}, {189.46, 158.32}};
constexpr QPointF kElbow14[] = {{194.79, 157.55}, {190.1, 159.42}};
constexpr QPointF kElbow15[] = {{196.23, 160.04}, {191.49, 161.83}};
constexpr QPointF kElbow16[] = {{197.67, 162.54}, {192.88, 164.24}};
constexpr QPointF kElbow17[] = {{199.11, 165.03}, {194.27, 166.65}};
constexpr QPointF kElbow18[] = {{200.55, 167.52}, {195.66, 169.06}};
constexpr QPointF kElbow19[] = {{201.99, 170.02}, {197.05, 171.47}};
constexpr QPointF kElbow20[] = {{203.43, 172.51}, {198.44, 173.88}};
constexpr QPointF kElbow21[] = {{204.87, 175.01}, {199.83, 176.29}};
constexpr QPointF kElbow22[] = {{89.63, 134.46}, {89.63, 124.38}};
constexpr QPointF kElbow23[] = {{119.72, 141.36}, {119.72, 131.28}};
constexpr QPointF kElbow24[] = {{121.73, 141.36}, {121.73, 131.28}};
constexpr QPointF kElbow25[] = {{156.41, 162.54}, {156.41, 152.46}};
constexpr QPointF kElbow26[] = {{158.43, 162.54}, {158.43, 152.46}};
constexpr QPointF kElbow27[] = {{178.94, 186.02}, {178.94, 175.94}};
constexpr QPointF kElbow28[] = {{32, 104}, {76, 104}};
constexpr QPointF kElbow29[] = {{32, 212}, {76, 212}};
constexpr QPointF kElbow30[] = {{45, 104.6}, {45, 211.4}};
constexpr QPointF kElbow31[] = {{45, 104.6}, {47.2, 111.6}, {42.8, 111.6}};
constexpr QPointF kElbow32[] = {{45, 211.4}, {42.8, 204.4}, {47.2, 204.4}};
constexpr QPointF kElbow33[] = {
    {34.5, 162.03},  {22.98, 162.03}, {22.98, 158.58}, {22.98, 158.58}, {23.18, 157.38}, {23.75, 156.27},
    {24.67, 155.32}, {25.86, 154.59}, {27.25, 154.13}, {28.74, 153.97}, {30.23, 154.13}, {31.62, 154.59},
    {32.81, 155.32}, {33.73, 156.27}, {34.3, 157.38},  {34.5, 158.58},  {34.5, 162.03}};
constexpr QPointF kElbow34[] = {{159.54, 204.5},  {160.5, 206.2},   {161.42, 207.91}, {162.3, 209.65},
                                {163.15, 211.4},  {163.96, 213.17}, {164.73, 214.96}, {165.47, 216.76},
                                {166.17, 218.58}, {166.83, 220.42}, {167.45, 222.26}, {168.03, 224.12},
                                {168.57, 225.99}, {169.08, 227.87}, {169.54, 229.76}, {169.97, 231.66},
                                {170.35, 233.57}, {170.7, 235.49},  {171, 237.41},    {171.27, 239.34},
                                {171.49, 241.28}, {171.67, 243.22}, {171.82, 245.16}, {171.92, 247.11},
                                {171.98, 249.05}, {172, 251}};
constexpr QPointF kElbow35[] = {{79, 253}, {79, 292}};
constexpr QPointF kElbow36[] = {{172, 253}, {172, 292}};
constexpr QPointF kElbow37[] = {{79.6, 287}, {171.4, 287}};
constexpr QPointF kElbow38[] = {{79.6, 287}, {86.6, 284.8}, {86.6, 289.2}};
constexpr QPointF kElbow39[] = {{171.4, 287}, {164.4, 289.2}, {164.4, 284.8}};
constexpr QPointF kElbow40[] = {{119.13, 280},   {119.13, 268.48}, {123.74, 268.48}, {123.74, 268.48},
                                {124.8, 268.69}, {125.7, 269.29},  {126.3, 270.19},  {126.51, 271.24},
                                {126.3, 272.3},  {125.7, 273.2},   {124.8, 273.8},   {123.74, 274.01},
                                {119.13, 274.01}};
constexpr QPointF kElbow41[] = {{122.59, 274.01}, {126.74, 280}};
constexpr QPointF kElbow42[] = {{134.13, 273.38}, {133.36, 272.48}, {132.42, 272},    {131.42, 272},
                                {130.48, 272.48}, {129.72, 273.38}, {129.22, 274.59}, {129.04, 275.97},
                                {129.22, 277.35}, {129.72, 278.56}, {130.48, 279.46}, {131.42, 279.94},
                                {132.42, 279.94}, {133.36, 279.46}, {134.13, 278.56}};
constexpr QPointF kElbow43[] = {{137.11, 271.94}, {137.11, 283.46}};
constexpr QPointF kElbow44[] = {
    {142.87, 275.97}, {142.77, 274.92}, {142.48, 273.95}, {142.02, 273.12}, {141.43, 272.48},
    {140.73, 272.07}, {139.99, 271.94}, {139.24, 272.07}, {138.55, 272.48}, {137.95, 273.12},
    {137.49, 273.95}, {137.2, 274.92},  {137.11, 275.97}, {137.2, 277.01},  {137.49, 277.98},
    {137.95, 278.82}, {138.55, 279.46}, {139.24, 279.86}, {139.99, 280},    {140.73, 279.86},
    {141.43, 279.46}, {142.02, 278.82}, {142.48, 277.98}, {142.77, 277.01}, {142.87, 275.97}};
constexpr QPointF kElbow45[] = {{203.81, 175.5}, {203.68, 176.11}, {203.34, 176.63}, {202.82, 176.98},
                                {202.21, 177.1}, {201.59, 176.98}, {201.08, 176.63}, {200.73, 176.11},
                                {200.61, 175.5}, {200.73, 174.89}, {201.08, 174.37}, {201.59, 174.02},
                                {202.21, 173.9}, {202.82, 174.02}, {203.34, 174.37}, {203.68, 174.89}};
constexpr QPointF kElbow46[] = {{202.21, 175.5}, {241, 183}, {257, 183}};
constexpr QPointF kElbow47[] = {{252.84, 170.76}, {252.03, 169.85}, {250.86, 169.3},  {249.54, 169.23},
                                {248.29, 169.64}, {247.36, 170.45}, {246.9, 171.52},  {247, 172.67},
                                {247.64, 173.67}, {248.7, 174.36},  {250, 174.6},     {250, 174.6},
                                {251.39, 174.84}, {252.53, 175.53}, {253.21, 176.53}, {253.32, 177.68},
                                {252.82, 178.75}, {251.82, 179.56}, {250.49, 179.97}, {249.08, 179.9},
                                {247.83, 179.35}, {246.97, 178.44}};
constexpr QPointF kElbow48[] = {
    {108.87, 81.61},  {110.77, 81.96}, {112.67, 82.33}, {114.57, 82.72}, {116.46, 83.13}, {118.35, 83.56},
    {120.23, 84.02},  {122.11, 84.49}, {123.98, 84.99}, {125.85, 85.5},  {127.71, 86.04}, {129.57, 86.6},
    {131.41, 87.18},  {133.25, 87.78}, {135.09, 88.4},  {136.92, 89.04}, {138.74, 89.71}, {140.55, 90.39},
    {142.35, 91.09},  {144.15, 91.82}, {145.94, 92.56}, {147.72, 93.32}, {149.49, 94.11}, {151.25, 94.91},
    {153, 95.73},     {154.75, 96.58}, {156.48, 97.44}, {158.21, 98.32}, {159.92, 99.22}, {161.62, 100.14},
    {163.32, 101.08}, {165, 102.04}};
constexpr QPointF kElbow49[] = {{108.87, 81.61}, {116.17, 80.85}, {115.29, 85.16}};
constexpr QPointF kElbow50[] = {{165, 102.04}, {157.8, 100.64}, {159.9, 96.77}};
constexpr QPointF kElbow51[] = {{126.03, 77.23}, {127.01, 73.81}, {129.77, 74.6},  {129.77, 74.6},
                                {130.39, 74.92}, {130.84, 75.45}, {131.05, 76.11}, {130.99, 76.8},
                                {130.68, 77.41}, {130.15, 77.86}, {129.49, 78.07}, {128.8, 78.02},
                                {126.03, 77.23}};
constexpr QPointF kElbow52[] = {{128.94, 78.06}, {128.94, 78.06}, {129.64, 78.42}, {130.14, 79.01},
                                {130.38, 79.76}, {130.32, 80.54}, {129.96, 81.23}, {129.36, 81.74},
                                {128.62, 81.98}, {127.84, 81.91}, {124.93, 81.08}, {126.03, 77.23}};
constexpr QPointF kElbow53[] = {{131.99, 80.38}, {135.58, 81.54}, {135.58, 81.54}, {135.75, 80.67},
                                {135.7, 79.84},  {135.42, 79.13}, {134.97, 78.63}, {134.38, 78.39},
                                {133.72, 78.45}, {133.07, 78.79}, {132.5, 79.37},  {132.08, 80.14},
                                {131.85, 81},    {131.84, 81.85}, {132.05, 82.61}, {132.46, 83.18},
                                {133.01, 83.49}, {133.66, 83.52}, {134.32, 83.26}};
constexpr QPointF kElbow54[] = {{139.59, 78.13}, {137.5, 84.05}, {137.92, 85.15}, {138.82, 85.31}};
constexpr QPointF kElbow55[] = {{137.96, 79.56}, {140.39, 80.41}};
constexpr QPointF kElbow56[] = {
    {144.67, 84.85}, {144.85, 84.19}, {144.91, 83.52}, {144.82, 82.91}, {144.61, 82.37},
    {144.28, 81.96}, {143.85, 81.7},  {143.36, 81.61}, {142.84, 81.7},  {142.33, 81.95},
    {141.85, 82.35}, {141.44, 82.88}, {141.14, 83.5},  {140.95, 84.16}, {140.9, 84.82},
    {140.99, 85.44}, {141.2, 85.98},  {141.53, 86.39}, {141.96, 86.65}, {142.45, 86.74},
    {142.97, 86.65}, {143.48, 86.4},  {143.96, 86},    {144.36, 85.47}, {144.67, 84.85}};
constexpr QPointF kElbow57[] = {{145.62, 82.38}, {143.72, 87.32}};
constexpr QPointF kElbow58[] = {{144.98, 88.24}, {150.96, 81.72}};
constexpr QPointF kElbow59[] = {
    {152.26, 83.72}, {153, 83.41},    {153.81, 83.42}, {154.56, 83.76}, {155.11, 84.35}, {155.37, 85.11},
    {155.29, 85.9},  {154.89, 86.57}, {154.24, 87.03}, {153.45, 87.18}, {152.65, 87},    {152.65, 87},
    {153.37, 87.5},  {153.83, 88.21}, {153.95, 89.02}, {153.72, 89.77}, {153.16, 90.34}, {152.38, 90.63},
    {151.52, 90.59}, {150.72, 90.23}, {150.11, 89.61}, {149.82, 88.83}};
constexpr QPointF kElbow60[] = {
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
constexpr QPointF kElbow61[] = {{87.94, 54.2}, {95.08, 52.51}, {94.76, 56.9}};
constexpr QPointF kElbow62[] = {{244.96, 144.86}, {239.22, 140.3}, {242.86, 137.83}};
constexpr QPointF kElbow63[] = {{147.73, 55.52}, {150.54, 54.62}, {147.48, 63.09}};
constexpr QPointF kElbow64[] = {{158.54, 57.72}, {155.03, 56.31}, {153.23, 59.86}, {153.69, 59.89},
                                {154.71, 59.65}, {155.68, 59.88}, {156.43, 60.55}, {156.84, 61.56},
                                {156.84, 62.73}, {156.44, 63.87}, {155.69, 64.79}, {154.73, 65.34},
                                {153.71, 65.42}, {152.8, 65.03},  {152.15, 64.23}, {151.87, 63.14}};
constexpr QPointF kElbow65[] = {{164.38, 61.7}, {159, 62.78}, {161.86, 67.47}};
constexpr QPointF kElbow66[] = {{165.51, 64.1}, {169.57, 66.03}};
constexpr QPointF kElbow67[] = {{164.27, 66.7}, {168.33, 68.63}};
constexpr QPointF kElbow68[] = {{170.83, 67.95}, {172.78, 64.2},  {175.82, 65.78}, {175.82, 65.78},
                                {176.46, 66.29}, {176.86, 67.02}, {176.95, 67.84}, {176.72, 68.63},
                                {176.2, 69.27},  {175.48, 69.67}, {174.66, 69.76}, {173.87, 69.53},
                                {170.83, 67.95}};
constexpr QPointF kElbow69[] = {{174.03, 69.61}, {174.03, 69.61}, {174.75, 70.2},  {175.2, 71.01},
                                {175.3, 71.94},  {175.04, 72.83}, {174.46, 73.56}, {173.64, 74},
                                {172.72, 74.11}, {171.83, 73.85}, {168.63, 72.18}, {170.83, 67.95}};
constexpr QPointF kElbow70[] = {{177.03, 73.05}, {180.95, 75.27}, {180.95, 75.27}, {181.35, 74.29},
                                {181.49, 73.31}, {181.34, 72.42}, {180.93, 71.72}, {180.29, 71.31},
                                {179.51, 71.21}, {178.67, 71.45}, {177.87, 72},    {177.19, 72.79},
                                {176.72, 73.74}, {176.5, 74.73},  {176.57, 75.66}, {176.9, 76.42},
                                {177.48, 76.93}, {178.23, 77.12}, {179.06, 76.97}};
constexpr QPointF kElbow71[] = {{186.44, 72.26}, {182.58, 78.65}, {182.79, 80.04}, {183.81, 80.45}};
constexpr QPointF kElbow72[] = {{184.2, 73.53}, {186.82, 75.11}};
constexpr QPointF kElbow73[] = {
    {190.74, 81.33}, {191.12, 80.6},  {191.34, 79.84}, {191.39, 79.1},  {191.27, 78.42},
    {190.98, 77.87}, {190.55, 77.46}, {190, 77.24},    {189.38, 77.21}, {188.71, 77.38},
    {188.06, 77.73}, {187.46, 78.25}, {186.96, 78.89}, {186.58, 79.62}, {186.36, 80.38},
    {186.31, 81.12}, {186.43, 81.8},  {186.71, 82.35}, {187.15, 82.76}, {187.69, 82.98},
    {188.32, 83.01}, {188.98, 82.84}, {189.64, 82.49}, {190.24, 81.97}, {190.74, 81.33}};
constexpr QPointF kElbow74[] = {{192.44, 78.68}, {189.04, 83.98}};
constexpr QPointF kElbow75[] = {{198.58, 81.22}, {193.09, 81.27}, {195.01, 86.41}};
constexpr QPointF kElbow76[] = {{199.23, 83.78}, {202.86, 86.45}};
constexpr QPointF kElbow77[] = {{197.52, 86.1}, {201.15, 88.77}};
constexpr QPointF kElbow78[] = {
    {208.37, 90.52}, {208.77, 89.88}, {209.01, 89.19}, {209.07, 88.48}, {208.96, 87.81},
    {208.68, 87.22}, {208.24, 86.75}, {207.69, 86.44}, {207.05, 86.31}, {206.37, 86.35},
    {205.7, 86.58},  {205.08, 86.98}, {204.55, 87.51}, {204.16, 88.15}, {203.92, 88.85},
    {203.85, 89.55}, {203.97, 90.23}, {204.25, 90.81}, {204.68, 91.28}, {205.24, 91.59},
    {205.88, 91.73}, {206.55, 91.68}, {207.23, 91.45}, {207.85, 91.05}, {208.37, 90.52}};
constexpr QPointF kElbow79[] = {{208.37, 90.52}, {206.26, 93.21}, {206.26, 93.21}, {205.63, 93.82},
                                {204.88, 94.21}, {204.08, 94.35}, {203.34, 94.23}, {202.71, 93.84},
                                {202.27, 93.24}, {202.07, 92.49}, {202.12, 91.67}};
constexpr QPointF kElbow80[] = {
    {212.6, 96.16},  {213.29, 95.21}, {213.8, 94.22},  {214.11, 93.26}, {214.18, 92.39},
    {214.02, 91.67}, {213.64, 91.15}, {213.06, 90.86}, {212.32, 90.83}, {211.48, 91.05},
    {210.58, 91.51}, {209.7, 92.19},  {208.88, 93.02}, {208.2, 93.97},  {207.68, 94.95},
    {207.38, 95.92}, {207.3, 96.79},  {207.46, 97.51}, {207.84, 98.03}, {208.42, 98.32},
    {209.16, 98.35}, {210.01, 98.13}, {210.9, 97.67},  {211.79, 96.99}, {212.6, 96.16}};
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
    {DrawingPart::kOpen, 1.82, false, {}, kElbow22},
    {DrawingPart::kOpen, 1.82, false, {}, kElbow23},
    {DrawingPart::kOpen, 1.82, false, {}, kElbow24},
    {DrawingPart::kOpen, 1.82, false, {}, kElbow25},
    {DrawingPart::kOpen, 1.82, false, {}, kElbow26},
    {DrawingPart::kOpen, 1.82, false, {}, kElbow27},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow28},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow29},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow30},
    {DrawingPart::kFilled, 0, false, {}, kElbow31},
    {DrawingPart::kFilled, 0, false, {}, kElbow32},
    {DrawingPart::kOpen, 1, true, {}, kElbow33},
    {DrawingPart::kOpen, 0.8, true, kCentreLine, kElbow34},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow35},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow36},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow37},
    {DrawingPart::kFilled, 0, false, {}, kElbow38},
    {DrawingPart::kFilled, 0, false, {}, kElbow39},
    {DrawingPart::kOpen, 1, true, {}, kElbow40},
    {DrawingPart::kOpen, 1, true, {}, kElbow41},
    {DrawingPart::kOpen, 1, true, {}, kElbow42},
    {DrawingPart::kOpen, 1, true, {}, kElbow43},
    {DrawingPart::kOpen, 1, true, {}, kElbow44},
    {DrawingPart::kFilled, 0, false, {}, kElbow45},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow46},
    {DrawingPart::kOpen, 1, true, {}, kElbow47},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow48},
    {DrawingPart::kFilled, 0, false, {}, kElbow49},
    {DrawingPart::kFilled, 0, false, {}, kElbow50},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow51},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow52},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow53},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow54},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow55},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow56},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow57},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow58},
    {DrawingPart::kOpen, 0.79, true, {}, kElbow59},
    {DrawingPart::kOpen, 0.8, true, {}, kElbow60},
    {DrawingPart::kFilled, 0, false, {}, kElbow61},
    {DrawingPart::kFilled, 0, false, {}, kElbow62},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow63},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow64},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow65},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow66},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow67},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow68},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow69},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow70},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow71},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow72},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow73},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow74},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow75},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow76},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow77},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow78},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow79},
    {DrawingPart::kOpen, 0.94, true, {}, kElbow80},
};

constexpr QPointF kEndDevelopments0[] = {{349, 105},      {349, 87},    {371.33, 84.32}, {393.67, 77},
                                         {416, 67},       {438.33, 57}, {460.67, 49.68}, {483, 47},
                                         {505.33, 49.68}, {527.67, 57}, {550, 67},       {572.33, 77},
                                         {594.67, 84.32}, {617, 87},    {617, 105}};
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
constexpr QPointF kEndDevelopments12[] = {{351.5, 99.5}, {351.5, 92.3}};
constexpr QPointF kEndDevelopments13[] = {{351.5, 96.26},  {351.5, 96.26}, {351.64, 95.57}, {352.03, 94.99},
                                          {352.61, 94.6},  {353.3, 94.46}, {353.99, 94.6},  {354.57, 94.99},
                                          {354.96, 95.57}, {355.1, 96.26}, {355.1, 99.5}};
constexpr QPointF kEndDevelopments14[] = {{356.97, 93.74}, {358.84, 92.3}, {358.84, 99.5}};
constexpr QPointF kEndDevelopments15[] = {{418.5, 89.5}, {418.5, 82.3}};
constexpr QPointF kEndDevelopments16[] = {{418.5, 86.26},  {418.5, 86.26}, {418.64, 85.57}, {419.03, 84.99},
                                          {419.61, 84.6},  {420.3, 84.46}, {420.99, 84.6},  {421.57, 84.99},
                                          {421.96, 85.57}, {422.1, 86.26}, {422.1, 89.5}};
constexpr QPointF kEndDevelopments17[] = {{426.42, 89.5}, {426.42, 82.3}, {423.54, 87.34}, {427.43, 87.34}};
constexpr QPointF kEndDevelopments18[] = {{485.5, 79.5}, {485.5, 72.3}};
constexpr QPointF kEndDevelopments19[] = {{485.5, 76.26},  {485.5, 76.26}, {485.64, 75.57}, {486.03, 74.99},
                                          {486.61, 74.6},  {487.3, 74.46}, {487.99, 74.6},  {488.57, 74.99},
                                          {488.96, 75.57}, {489.1, 76.26}, {489.1, 79.5}};
constexpr QPointF kEndDevelopments20[] = {{490.54, 72.3}, {494.43, 72.3}, {491.69, 79.5}};
constexpr QPointF kEndDevelopments21[] = {{552.5, 89.5}, {552.5, 82.3}};
constexpr QPointF kEndDevelopments22[] = {{552.5, 86.26},  {552.5, 86.26}, {552.64, 85.57}, {553.03, 84.99},
                                          {553.61, 84.6},  {554.3, 84.46}, {554.99, 84.6},  {555.57, 84.99},
                                          {555.96, 85.57}, {556.1, 86.26}, {556.1, 89.5}};
constexpr QPointF kEndDevelopments23[] = {{560.42, 89.5}, {560.42, 82.3}, {557.54, 87.34}, {561.43, 87.34}};
constexpr QPointF kEndDevelopments24[] = {{605.57, 99.5}, {605.57, 92.3}};
constexpr QPointF kEndDevelopments25[] = {{605.57, 96.26}, {605.57, 96.26}, {605.71, 95.57}, {606.1, 94.99},
                                          {606.68, 94.6},  {607.37, 94.46}, {608.06, 94.6},  {608.64, 94.99},
                                          {609.03, 95.57}, {609.17, 96.26}, {609.17, 99.5}};
constexpr QPointF kEndDevelopments26[] = {{611.04, 93.74}, {612.92, 92.3}, {612.92, 99.5}};
constexpr QPointF kEndDevelopments27[] = {{349, 211},       {349, 153},    {371.33, 155.68}, {393.67, 163},
                                          {416, 173},       {438.33, 183}, {460.67, 190.32}, {483, 193},
                                          {505.33, 190.32}, {527.67, 183}, {550, 173},       {572.33, 163},
                                          {594.67, 155.68}, {617, 153},    {617, 211}};
constexpr QPointF kEndDevelopments28[] = {{371.33, 211}, {371.33, 155.68}};
constexpr QPointF kEndDevelopments29[] = {{393.67, 211}, {393.67, 163}};
constexpr QPointF kEndDevelopments30[] = {{416, 211}, {416, 173}};
constexpr QPointF kEndDevelopments31[] = {{438.33, 211}, {438.33, 183}};
constexpr QPointF kEndDevelopments32[] = {{460.67, 211}, {460.67, 190.32}};
constexpr QPointF kEndDevelopments33[] = {{483, 211}, {483, 193}};
constexpr QPointF kEndDevelopments34[] = {{505.33, 211}, {505.33, 190.32}};
constexpr QPointF kEndDevelopments35[] = {{527.67, 211}, {527.67, 183}};
constexpr QPointF kEndDevelopments36[] = {{550, 211}, {550, 173}};
constexpr QPointF kEndDevelopments37[] = {{572.33, 211}, {572.33, 163}};
constexpr QPointF kEndDevelopments38[] = {{594.67, 211}, {594.67, 155.68}};
constexpr QPointF kEndDevelopments39[] = {{351.5, 185.5}, {351.5, 178.3}};
constexpr QPointF kEndDevelopments40[] = {
    {351.5, 182.26}, {351.5, 182.26},  {351.64, 181.57}, {352.03, 180.99}, {352.61, 180.6}, {353.3, 180.46},
    {353.99, 180.6}, {354.57, 180.99}, {354.96, 181.57}, {355.1, 182.26},  {355.1, 185.5}};
constexpr QPointF kEndDevelopments41[] = {{356.54, 178.3}, {360.43, 178.3}, {357.69, 185.5}};
constexpr QPointF kEndDevelopments42[] = {{418.5, 195.5}, {418.5, 188.3}};
constexpr QPointF kEndDevelopments43[] = {
    {418.5, 192.26}, {418.5, 192.26},  {418.64, 191.57}, {419.03, 190.99}, {419.61, 190.6}, {420.3, 190.46},
    {420.99, 190.6}, {421.57, 190.99}, {421.96, 191.57}, {422.1, 192.26},  {422.1, 195.5}};
constexpr QPointF kEndDevelopments44[] = {
    {426.42, 195.5}, {426.42, 188.3}, {423.54, 193.34}, {427.43, 193.34}};
constexpr QPointF kEndDevelopments45[] = {{485.5, 205.5}, {485.5, 198.3}};
constexpr QPointF kEndDevelopments46[] = {
    {485.5, 202.26}, {485.5, 202.26},  {485.64, 201.57}, {486.03, 200.99}, {486.61, 200.6}, {487.3, 200.46},
    {487.99, 200.6}, {488.57, 200.99}, {488.96, 201.57}, {489.1, 202.26},  {489.1, 205.5}};
constexpr QPointF kEndDevelopments47[] = {{490.97, 199.74}, {492.84, 198.3}, {492.84, 205.5}};
constexpr QPointF kEndDevelopments48[] = {{552.5, 195.5}, {552.5, 188.3}};
constexpr QPointF kEndDevelopments49[] = {
    {552.5, 192.26}, {552.5, 192.26},  {552.64, 191.57}, {553.03, 190.99}, {553.61, 190.6}, {554.3, 190.46},
    {554.99, 190.6}, {555.57, 190.99}, {555.96, 191.57}, {556.1, 192.26},  {556.1, 195.5}};
constexpr QPointF kEndDevelopments50[] = {
    {560.42, 195.5}, {560.42, 188.3}, {557.54, 193.34}, {561.43, 193.34}};
constexpr QPointF kEndDevelopments51[] = {{605.57, 185.5}, {605.57, 178.3}};
constexpr QPointF kEndDevelopments52[] = {
    {605.57, 182.26}, {605.57, 182.26}, {605.71, 181.57}, {606.1, 180.99},  {606.68, 180.6}, {607.37, 180.46},
    {608.06, 180.6},  {608.64, 180.99}, {609.03, 181.57}, {609.17, 182.26}, {609.17, 185.5}};
constexpr QPointF kEndDevelopments53[] = {{610.61, 178.3}, {614.5, 178.3}, {611.76, 185.5}};
constexpr QPointF kEndDevelopments54[] = {{349, 107}, {349, 151}};
constexpr QPointF kEndDevelopments55[] = {{617, 107}, {617, 151}};
constexpr QPointF kEndDevelopments56[] = {{371.33, 107}, {371.33, 124}};
constexpr QPointF kEndDevelopments57[] = {{349.5, 120}, {370.83, 120}};
constexpr QPointF kEndDevelopments58[] = {{349.5, 120}, {356.5, 117.8}, {356.5, 122.2}};
constexpr QPointF kEndDevelopments59[] = {{370.83, 120}, {363.83, 122.2}, {363.83, 117.8}};
constexpr QPointF kEndDevelopments60[] = {{357.57, 117}, {360.17, 109.8}, {362.76, 117}};
constexpr QPointF kEndDevelopments61[] = {{358.51, 114.41}, {361.82, 114.41}};
constexpr QPointF kEndDevelopments62[] = {{349.5, 138}, {616.5, 138}};
constexpr QPointF kEndDevelopments63[] = {{349.5, 138}, {356.5, 135.8}, {356.5, 140.2}};
constexpr QPointF kEndDevelopments64[] = {{616.5, 138}, {609.5, 140.2}, {609.5, 135.8}};
constexpr QPointF kEndDevelopments65[] = {
    {480.62, 131.18}, {480.62, 127.8},  {483.36, 127.8},  {483.36, 127.8},  {484.01, 127.93},
    {484.56, 128.3},  {484.92, 128.84}, {485.05, 129.49}, {484.92, 130.14}, {484.56, 130.69},
    {484.01, 131.06}, {483.36, 131.18}, {480.62, 131.18}};
constexpr QPointF kEndDevelopments66[] = {{483.5, 131.18},  {483.5, 131.18},  {484.23, 131.33},
                                          {484.85, 131.74}, {485.27, 132.36}, {485.41, 133.09},
                                          {485.27, 133.82}, {484.85, 134.44}, {484.23, 134.85},
                                          {483.5, 135},     {480.62, 135},    {480.62, 131.18}};
constexpr QPointF kEndDevelopments67[] = {{648, 136}, {648, 123.04}};
constexpr QPointF kEndDevelopments68[] = {{618.5, 96}, {618.39, 96.57}, {618.06, 97.06}, {617.57, 97.39},
                                          {617, 97.5}, {616.43, 97.39}, {615.94, 97.06}, {615.61, 96.57},
                                          {615.5, 96}, {615.61, 95.43}, {615.94, 94.94}, {616.43, 94.61},
                                          {617, 94.5}, {617.57, 94.61}, {618.06, 94.94}, {618.39, 95.43}};
constexpr QPointF kEndDevelopments69[] = {{617, 96}, {640, 125}};
constexpr QPointF kEndDevelopments70[] = {{640, 125}, {634.7, 121.54}, {637.84, 119.06}};
constexpr QPointF kEndDevelopments71[] = {{618.5, 181}, {618.39, 181.57}, {618.06, 182.06}, {617.57, 182.39},
                                          {617, 182.5}, {616.43, 182.39}, {615.94, 182.06}, {615.61, 181.57},
                                          {615.5, 181}, {615.61, 180.43}, {615.94, 179.94}, {616.43, 179.61},
                                          {617, 179.5}, {617.57, 179.61}, {618.06, 179.94}, {618.39, 180.43}};
constexpr QPointF kEndDevelopments72[] = {{617, 181}, {640, 133}};
constexpr QPointF kEndDevelopments73[] = {{640, 133}, {639.21, 139.28}, {635.6, 137.55}};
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
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments12},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments13},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments14},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments15},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments16},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments17},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments18},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments19},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments20},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments21},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments22},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments23},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments24},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments25},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments26},
    {DrawingPart::kClosed, 2, false, {}, kEndDevelopments27},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments28},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments29},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments30},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments31},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments32},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments33},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments34},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments35},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments36},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments37},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments38},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments39},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments40},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments41},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments42},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments43},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments44},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments45},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments46},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments47},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments48},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments49},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments50},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments51},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments52},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments53},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments54},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments55},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments56},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments57},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments58},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments59},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments60},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments61},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments62},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments63},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments64},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments65},
    {DrawingPart::kOpen, 0.75, true, {}, kEndDevelopments66},
    {DrawingPart::kOpen, 2.34, false, {}, kEndDevelopments67},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments68},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments69},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments70},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments71},
    {DrawingPart::kOpen, 0.8, true, {}, kEndDevelopments72},
    {DrawingPart::kFilled, 0, false, {}, kEndDevelopments73},
};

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
constexpr QPointF kMiddleDevelopments15[] = {{329.95, 280}, {559.14, 280}};
constexpr QPointF kMiddleDevelopments16[] = {{339.95, 276}, {339.95, 269.52}};
constexpr QPointF kMiddleDevelopments17[] = {{339.95, 273.08}, {339.95, 273.08}, {340.07, 272.46},
                                             {340.42, 271.94}, {340.95, 271.59}, {341.57, 271.46},
                                             {342.19, 271.59}, {342.71, 271.94}, {343.06, 272.46},
                                             {343.19, 273.08}, {343.19, 276}};
constexpr QPointF kMiddleDevelopments18[] = {{344.87, 270.82}, {346.56, 269.52}, {346.56, 276}};
constexpr QPointF kMiddleDevelopments19[] = {{339.95, 290}, {339.95, 283.52}};
constexpr QPointF kMiddleDevelopments20[] = {{339.95, 287.08}, {339.95, 287.08}, {340.07, 286.46},
                                             {340.42, 285.94}, {340.95, 285.59}, {341.57, 285.46},
                                             {342.19, 285.59}, {342.71, 285.94}, {343.06, 286.46},
                                             {343.19, 287.08}, {343.19, 290}};
constexpr QPointF kMiddleDevelopments21[] = {{344.87, 284.82}, {346.56, 283.52}, {346.56, 290}};
constexpr QPointF kMiddleDevelopments22[] = {{393.24, 271}, {393.24, 264.52}};
constexpr QPointF kMiddleDevelopments23[] = {{393.24, 268.08}, {393.24, 268.08}, {393.37, 267.46},
                                             {393.72, 266.94}, {394.24, 266.59}, {394.86, 266.46},
                                             {395.48, 266.59}, {396.01, 266.94}, {396.36, 267.46},
                                             {396.48, 268.08}, {396.48, 271}};
constexpr QPointF kMiddleDevelopments24[] = {
    {400.37, 271}, {400.37, 264.52}, {397.78, 269.06}, {401.28, 269.06}};
constexpr QPointF kMiddleDevelopments25[] = {{393.24, 295}, {393.24, 288.52}};
constexpr QPointF kMiddleDevelopments26[] = {{393.24, 292.08}, {393.24, 292.08}, {393.37, 291.46},
                                             {393.72, 290.94}, {394.24, 290.59}, {394.86, 290.46},
                                             {395.48, 290.59}, {396.01, 290.94}, {396.36, 291.46},
                                             {396.48, 292.08}, {396.48, 295}};
constexpr QPointF kMiddleDevelopments27[] = {
    {400.37, 295}, {400.37, 288.52}, {397.78, 293.06}, {401.28, 293.06}};
constexpr QPointF kMiddleDevelopments28[] = {{446.54, 266}, {446.54, 259.52}};
constexpr QPointF kMiddleDevelopments29[] = {{446.54, 263.08}, {446.54, 263.08}, {446.66, 262.46},
                                             {447.02, 261.94}, {447.54, 261.59}, {448.16, 261.46},
                                             {448.78, 261.59}, {449.31, 261.94}, {449.66, 262.46},
                                             {449.78, 263.08}, {449.78, 266}};
constexpr QPointF kMiddleDevelopments30[] = {{451.08, 259.52}, {454.58, 259.52}, {452.11, 266}};
constexpr QPointF kMiddleDevelopments31[] = {{446.54, 300}, {446.54, 293.52}};
constexpr QPointF kMiddleDevelopments32[] = {{446.54, 297.08}, {446.54, 297.08}, {446.66, 296.46},
                                             {447.02, 295.94}, {447.54, 295.59}, {448.16, 295.46},
                                             {448.78, 295.59}, {449.31, 295.94}, {449.66, 296.46},
                                             {449.78, 297.08}, {449.78, 300}};
constexpr QPointF kMiddleDevelopments33[] = {{451.08, 293.52}, {454.58, 293.52}, {452.11, 300}};
constexpr QPointF kMiddleDevelopments34[] = {{499.84, 271}, {499.84, 264.52}};
constexpr QPointF kMiddleDevelopments35[] = {{499.84, 268.08}, {499.84, 268.08}, {499.96, 267.46},
                                             {500.31, 266.94}, {500.84, 266.59}, {501.46, 266.46},
                                             {502.08, 266.59}, {502.6, 266.94},  {502.96, 267.46},
                                             {503.08, 268.08}, {503.08, 271}};
constexpr QPointF kMiddleDevelopments36[] = {
    {506.97, 271}, {506.97, 264.52}, {504.38, 269.06}, {507.87, 269.06}};
constexpr QPointF kMiddleDevelopments37[] = {{499.84, 295}, {499.84, 288.52}};
constexpr QPointF kMiddleDevelopments38[] = {{499.84, 292.08}, {499.84, 292.08}, {499.96, 291.46},
                                             {500.31, 290.94}, {500.84, 290.59}, {501.46, 290.46},
                                             {502.08, 290.59}, {502.6, 290.94},  {502.96, 291.46},
                                             {503.08, 292.08}, {503.08, 295}};
constexpr QPointF kMiddleDevelopments39[] = {
    {506.97, 295}, {506.97, 288.52}, {504.38, 293.06}, {507.87, 293.06}};
constexpr QPointF kMiddleDevelopments40[] = {{541.1, 276}, {541.1, 269.52}};
constexpr QPointF kMiddleDevelopments41[] = {
    {541.1, 273.08},  {541.1, 273.08},  {541.23, 272.46}, {541.58, 271.94}, {542.1, 271.59}, {542.72, 271.46},
    {543.34, 271.59}, {543.87, 271.94}, {544.22, 272.46}, {544.34, 273.08}, {544.34, 276}};
constexpr QPointF kMiddleDevelopments42[] = {{546.03, 270.82}, {547.71, 269.52}, {547.71, 276}};
constexpr QPointF kMiddleDevelopments43[] = {{541.1, 290}, {541.1, 283.52}};
constexpr QPointF kMiddleDevelopments44[] = {
    {541.1, 287.08},  {541.1, 287.08},  {541.23, 286.46}, {541.58, 285.94}, {542.1, 285.59}, {542.72, 285.46},
    {543.34, 285.59}, {543.87, 285.94}, {544.22, 286.46}, {544.34, 287.08}, {544.34, 290}};
constexpr QPointF kMiddleDevelopments45[] = {{546.03, 284.82}, {547.71, 283.52}, {547.71, 290}};
constexpr QPointF kMiddleDevelopments46[] = {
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
constexpr QPointF kMiddleDevelopments47[] = {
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
constexpr QPointF kMiddleDevelopments48[] = {{337.95, 331}, {337.95, 399}};
constexpr QPointF kMiddleDevelopments49[] = {{551.14, 331}, {551.14, 399}};
constexpr QPointF kMiddleDevelopments50[] = {{355.71, 332.34}, {355.71, 397.66}};
constexpr QPointF kMiddleDevelopments51[] = {{373.48, 336}, {373.48, 394}};
constexpr QPointF kMiddleDevelopments52[] = {{391.24, 341}, {391.24, 389}};
constexpr QPointF kMiddleDevelopments53[] = {{409.01, 346}, {409.01, 384}};
constexpr QPointF kMiddleDevelopments54[] = {{426.78, 349.66}, {426.78, 380.34}};
constexpr QPointF kMiddleDevelopments55[] = {{444.54, 351}, {444.54, 379}};
constexpr QPointF kMiddleDevelopments56[] = {{462.31, 349.66}, {462.31, 380.34}};
constexpr QPointF kMiddleDevelopments57[] = {{480.07, 346}, {480.07, 384}};
constexpr QPointF kMiddleDevelopments58[] = {{497.84, 341}, {497.84, 389}};
constexpr QPointF kMiddleDevelopments59[] = {{515.61, 336}, {515.61, 394}};
constexpr QPointF kMiddleDevelopments60[] = {{533.37, 332.34}, {533.37, 397.66}};
constexpr QPointF kMiddleDevelopments61[] = {{329.95, 365}, {559.14, 365}};
constexpr QPointF kMiddleDevelopments62[] = {{339.95, 351}, {339.95, 344.52}};
constexpr QPointF kMiddleDevelopments63[] = {{339.95, 348.08}, {339.95, 348.08}, {340.07, 347.46},
                                             {340.42, 346.94}, {340.95, 346.59}, {341.57, 346.46},
                                             {342.19, 346.59}, {342.71, 346.94}, {343.06, 347.46},
                                             {343.19, 348.08}, {343.19, 351}};
constexpr QPointF kMiddleDevelopments64[] = {{344.48, 344.52}, {347.98, 344.52}, {345.52, 351}};
constexpr QPointF kMiddleDevelopments65[] = {{339.95, 385}, {339.95, 378.52}};
constexpr QPointF kMiddleDevelopments66[] = {{339.95, 382.08}, {339.95, 382.08}, {340.07, 381.46},
                                             {340.42, 380.94}, {340.95, 380.59}, {341.57, 380.46},
                                             {342.19, 380.59}, {342.71, 380.94}, {343.06, 381.46},
                                             {343.19, 382.08}, {343.19, 385}};
constexpr QPointF kMiddleDevelopments67[] = {{344.48, 378.52}, {347.98, 378.52}, {345.52, 385}};
constexpr QPointF kMiddleDevelopments68[] = {{393.24, 356}, {393.24, 349.52}};
constexpr QPointF kMiddleDevelopments69[] = {{393.24, 353.08}, {393.24, 353.08}, {393.37, 352.46},
                                             {393.72, 351.94}, {394.24, 351.59}, {394.86, 351.46},
                                             {395.48, 351.59}, {396.01, 351.94}, {396.36, 352.46},
                                             {396.48, 353.08}, {396.48, 356}};
constexpr QPointF kMiddleDevelopments70[] = {
    {400.37, 356}, {400.37, 349.52}, {397.78, 354.06}, {401.28, 354.06}};
constexpr QPointF kMiddleDevelopments71[] = {{393.24, 380}, {393.24, 373.52}};
constexpr QPointF kMiddleDevelopments72[] = {{393.24, 377.08}, {393.24, 377.08}, {393.37, 376.46},
                                             {393.72, 375.94}, {394.24, 375.59}, {394.86, 375.46},
                                             {395.48, 375.59}, {396.01, 375.94}, {396.36, 376.46},
                                             {396.48, 377.08}, {396.48, 380}};
constexpr QPointF kMiddleDevelopments73[] = {
    {400.37, 380}, {400.37, 373.52}, {397.78, 378.06}, {401.28, 378.06}};
constexpr QPointF kMiddleDevelopments74[] = {{446.54, 361}, {446.54, 354.52}};
constexpr QPointF kMiddleDevelopments75[] = {{446.54, 358.08}, {446.54, 358.08}, {446.66, 357.46},
                                             {447.02, 356.94}, {447.54, 356.59}, {448.16, 356.46},
                                             {448.78, 356.59}, {449.31, 356.94}, {449.66, 357.46},
                                             {449.78, 358.08}, {449.78, 361}};
constexpr QPointF kMiddleDevelopments76[] = {{451.47, 355.82}, {453.15, 354.52}, {453.15, 361}};
constexpr QPointF kMiddleDevelopments77[] = {{446.54, 375}, {446.54, 368.52}};
constexpr QPointF kMiddleDevelopments78[] = {{446.54, 372.08}, {446.54, 372.08}, {446.66, 371.46},
                                             {447.02, 370.94}, {447.54, 370.59}, {448.16, 370.46},
                                             {448.78, 370.59}, {449.31, 370.94}, {449.66, 371.46},
                                             {449.78, 372.08}, {449.78, 375}};
constexpr QPointF kMiddleDevelopments79[] = {{451.47, 369.82}, {453.15, 368.52}, {453.15, 375}};
constexpr QPointF kMiddleDevelopments80[] = {{499.84, 356}, {499.84, 349.52}};
constexpr QPointF kMiddleDevelopments81[] = {{499.84, 353.08}, {499.84, 353.08}, {499.96, 352.46},
                                             {500.31, 351.94}, {500.84, 351.59}, {501.46, 351.46},
                                             {502.08, 351.59}, {502.6, 351.94},  {502.96, 352.46},
                                             {503.08, 353.08}, {503.08, 356}};
constexpr QPointF kMiddleDevelopments82[] = {
    {506.97, 356}, {506.97, 349.52}, {504.38, 354.06}, {507.87, 354.06}};
constexpr QPointF kMiddleDevelopments83[] = {{499.84, 380}, {499.84, 373.52}};
constexpr QPointF kMiddleDevelopments84[] = {{499.84, 377.08}, {499.84, 377.08}, {499.96, 376.46},
                                             {500.31, 375.94}, {500.84, 375.59}, {501.46, 375.46},
                                             {502.08, 375.59}, {502.6, 375.94},  {502.96, 376.46},
                                             {503.08, 377.08}, {503.08, 380}};
constexpr QPointF kMiddleDevelopments85[] = {
    {506.97, 380}, {506.97, 373.52}, {504.38, 378.06}, {507.87, 378.06}};
constexpr QPointF kMiddleDevelopments86[] = {{541.1, 351}, {541.1, 344.52}};
constexpr QPointF kMiddleDevelopments87[] = {
    {541.1, 348.08},  {541.1, 348.08},  {541.23, 347.46}, {541.58, 346.94}, {542.1, 346.59}, {542.72, 346.46},
    {543.34, 346.59}, {543.87, 346.94}, {544.22, 347.46}, {544.34, 348.08}, {544.34, 351}};
constexpr QPointF kMiddleDevelopments88[] = {{545.64, 344.52}, {549.14, 344.52}, {546.67, 351}};
constexpr QPointF kMiddleDevelopments89[] = {{541.1, 385}, {541.1, 378.52}};
constexpr QPointF kMiddleDevelopments90[] = {
    {541.1, 382.08},  {541.1, 382.08},  {541.23, 381.46}, {541.58, 380.94}, {542.1, 380.59}, {542.72, 380.46},
    {543.34, 380.59}, {543.87, 380.94}, {544.22, 381.46}, {544.34, 382.08}, {544.34, 385}};
constexpr QPointF kMiddleDevelopments91[] = {{545.64, 378.52}, {549.14, 378.52}, {546.67, 385}};
constexpr QPointF kMiddleDevelopments92[] = {{599.72, 329}, {599.72, 316.04}};
constexpr QPointF kMiddleDevelopments93[] = {{602.31, 329}, {602.31, 316.04}};
constexpr QPointF kMiddleDevelopments94[] = {
    {552.54, 292},    {552.43, 292.54}, {552.13, 292.99}, {551.67, 293.29}, {551.14, 293.4},  {550.6, 293.29},
    {550.15, 292.99}, {549.84, 292.54}, {549.74, 292},    {549.84, 291.46}, {550.15, 291.01}, {550.6, 290.71},
    {551.14, 290.6},  {551.67, 290.71}, {552.13, 291.01}, {552.43, 291.46}};
constexpr QPointF kMiddleDevelopments95[] = {{551.14, 292}, {591.36, 316}};
constexpr QPointF kMiddleDevelopments96[] = {{591.36, 316}, {585.18, 314.64}, {587.23, 311.21}};
constexpr QPointF kMiddleDevelopments97[] = {
    {552.54, 351},    {552.43, 351.54}, {552.13, 351.99}, {551.67, 352.29}, {551.14, 352.4},  {550.6, 352.29},
    {550.15, 351.99}, {549.84, 351.54}, {549.74, 351},    {549.84, 350.46}, {550.15, 350.01}, {550.6, 349.71},
    {551.14, 349.6},  {551.67, 349.71}, {552.13, 350.01}, {552.43, 350.46}};
constexpr QPointF kMiddleDevelopments98[] = {{551.14, 351}, {591.36, 328}};
constexpr QPointF kMiddleDevelopments99[] = {{591.36, 328}, {587.15, 332.71}, {585.16, 329.24}};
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
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments16},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments17},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments18},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments19},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments20},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments21},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments22},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments23},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments24},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments25},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments26},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments27},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments28},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments29},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments30},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments31},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments32},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments33},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments34},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments35},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments36},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments37},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments38},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments39},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments40},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments41},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments42},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments43},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments44},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments45},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments46},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments47},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments48},
    {DrawingPart::kOpen, 2, false, {}, kMiddleDevelopments49},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments50},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments51},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments52},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments53},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments54},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments55},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments56},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments57},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments58},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments59},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments60},
    {DrawingPart::kOpen, 0.6, true, kFineCentreLine, kMiddleDevelopments61},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments62},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments63},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments64},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments65},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments66},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments67},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments68},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments69},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments70},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments71},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments72},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments73},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments74},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments75},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments76},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments77},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments78},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments79},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments80},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments81},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments82},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments83},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments84},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments85},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments86},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments87},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments88},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments89},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments90},
    {DrawingPart::kOpen, 0.67, true, {}, kMiddleDevelopments91},
    {DrawingPart::kOpen, 2.34, false, {}, kMiddleDevelopments92},
    {DrawingPart::kOpen, 2.34, false, {}, kMiddleDevelopments93},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments94},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments95},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments96},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments97},
    {DrawingPart::kOpen, 0.8, true, {}, kMiddleDevelopments98},
    {DrawingPart::kFilled, 0, false, {}, kMiddleDevelopments99},
};

}  // namespace

const Drawing kElbowDrawing{QRectF(-108, 27, 501, 298), kElbowParts};
const Drawing kEndDevelopmentsDrawing{QRectF(312, 28, 350, 209), kEndDevelopmentsParts};
const Drawing kMiddleDevelopmentsDrawing{QRectF(276, 220, 358, 213), kMiddleDevelopmentsParts};

}  // namespace otvod4::app
