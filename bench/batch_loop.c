/* The baseline of bench/batch_ratio.sh: a plain C loop over the batch's
 * rows that computes and writes what a report row of otvod4-cli --batch
 * carries, with none of its checks: the development (Dn, A, B, h1 … h7), the
 * blanks', developments' and elbow's areas and weights, every piece's size,
 * its development and its cut in closed form, the elbow's cut, the
 * ordinates and the text report, one JSON line a row.
 *
 *   otvod4-batch-loop ROWS.csv > out.jsonl
 *
 * Rows are D,RSR,S,BETA[,N] after a header line. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const double kPi = 3.14159265358979323846;
static const double kDensity[3] = {0.00785, 0.00271, 0.0088}; /* g/mm³: steel, aluminium, copper */

typedef struct {
  char* at;
} Out;

static void Num(Out* o, const char* key, double v) { o->at += sprintf(o->at, "\"%s\":%.17g,", key, v); }

static void Weights(Out* o, const char* key, double area, double s) {
  o->at +=
      sprintf(o->at, "\"%s\":{\"steel\":%.17g,\"aluminium\":%.17g,\"copper\":%.17g},", key,
              area * s * kDensity[0] / 1000, area * s * kDensity[1] / 1000, area * s * kDensity[2] / 1000);
}

static void Row(Out* o, long row, double d, double rsr, double s, double beta_deg, int n) {
  const double beta = beta_deg * kPi / 180, dn = d - s, b = kPi * dn, a = b / 12;
  const double t = tan(beta / (2 * (n - 1)));
  double h[7];
  for (int i = 0; i < 7; ++i) h[i] = (rsr - cos(i * kPi / 6) * dn / 2) * t;
  const double blank = b * h[6], development = b * rsr * t;
  const int type_i = 2 + 2 * (n - 2);
  o->at += sprintf(o->at, "{\"row\":%ld,\"inputs\":{", row);
  Num(o, "D", d);
  Num(o, "Rsr", rsr);
  Num(o, "S", s);
  Num(o, "Beta", beta_deg);
  Num(o, "Beta_rad", beta);
  o->at[-1] = '}', *o->at++ = ',';
  Num(o, "Dn", dn);
  Num(o, "A", a);
  Num(o, "B", b);
  for (int i = 0; i < 7; ++i) o->at += sprintf(o->at, "\"h%d\":%.17g,", i + 1, h[i]);
  o->at += sprintf(o->at, "\"areas_mm2\":{");
  Num(o, "blank_I", blank);
  Num(o, "development_I", development);
  Num(o, "blank_II", 2 * blank);
  Num(o, "development_II", 2 * development);
  Num(o, "elbow", type_i * development);
  o->at[-1] = '}', *o->at++ = ',';
  o->at += sprintf(o->at, "\"weights_kg\":{");
  Weights(o, "blank_I", blank, s);
  Weights(o, "development_I", development, s);
  Weights(o, "blank_II", 2 * blank, s);
  Weights(o, "development_II", 2 * development, s);
  Weights(o, "elbow", type_i * development, s);
  o->at[-1] = '}';
  o->at += sprintf(o->at, ",\"segments\":%d,\"pieces\":[", n);
  double total = 0;
  for (int k = 1; k <= n; ++k) {
    const int two = k != 1 && k != n;
    /* The cut in closed form: B × (Rsr × t − Dn/2 × t × sin 2π / 2π) a side. */
    const double cut = (two + 1) * b * (rsr * t - dn / 2 * t * sin(2 * kPi) / (2 * kPi));
    total += cut;
    o->at += sprintf(o->at, "{\"name\":\"%s-%d\",\"place\":%d,\"width\":%.17g,\"height\":%.17g,",
                     two ? "II" : "I", two ? k - 1 : (k == 1 ? 1 : 2), k, b, (two + 1) * h[6]);
    o->at += sprintf(o->at, "\"area_mm2\":{\"development\":%.17g,\"cut\":%.17g},\"weights_kg\":{",
                     (two + 1) * development, cut);
    Weights(o, "development", (two + 1) * development, s);
    Weights(o, "cut", cut, s);
    o->at[-1] = '}';
    o->at += sprintf(o->at, "},");
  }
  o->at[-1] = ']';
  o->at +=
      sprintf(o->at, ",\"elbow_cut\":{\"area_mm2\":{\"development\":%.17g,\"cut\":%.17g},\"weights_kg\":{",
              type_i * development, total);
  Weights(o, "development", type_i * development, s);
  Weights(o, "cut", total, s);
  o->at[-1] = '}';
  o->at += sprintf(o->at, "},\"ordinates\":[");
  for (int i = 0; i < 7; ++i) o->at += sprintf(o->at, "%.17g,", h[i]);
  o->at[-1] = ']';
  o->at += sprintf(o->at,
                   ",\"report\":\"A = %.2f; B = %.2f; h1 = %.2f; h2 = %.2f; h3 = %.2f;\\nh4 = %.2f; h5 = "
                   "%.2f; h6 = %.2f; h7 = %.2f;\\n",
                   a, b, h[0], h[1], h[2], h[3], h[4], h[5], h[6]);
  const char* lines[5] = {"Заготовка I", "Развертка I", "Заготовка II", "Развертка II", "Отвод"};
  const double areas[5] = {blank, development, 2 * blank, 2 * development, type_i * development};
  for (int i = 0; i < 5; ++i) {
    const double m = areas[i] * s / 1000;
    o->at += sprintf(
        o->at, "%s: площадь %.3f кв. м; вес (кг): стальная - %.3f; алюминиевая - %.3f; медная - %.3f.%s",
        lines[i], areas[i] / 1e6, m * kDensity[0], m * kDensity[1], m * kDensity[2], i < 4 ? "\\n" : "");
  }
  o->at += sprintf(o->at, "\"}\n");
}

int main(int argc, char** argv) {
  FILE* in = argc > 1 ? fopen(argv[1], "r") : NULL;
  if (!in) {
    fprintf(stderr, "usage: otvod4-batch-loop ROWS.csv\n");
    return 2;
  }
  static char line[4096];
  static char buffer[1 << 16];
  long row = 0;
  while (fgets(line, sizeof line, in)) {
    if (++row == 1) continue; /* the header */
    char* p = line;
    double f[4];
    for (int i = 0; i < 4; ++i) {
      f[i] = strtod(p, &p);
      if (*p == ',') ++p;
    }
    const int n = *p && *p != '\n' && *p != '\r' ? (int)strtol(p, &p, 10) : 4;
    Out o = {buffer};
    Row(&o, row, f[0], f[1], f[2], f[3], n);
    fwrite(buffer, 1, (size_t)(o.at - buffer), stdout);
  }
  fclose(in);
  return 0;
}
