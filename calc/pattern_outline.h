#pragma once
// Exact outlines of the four pattern pieces (filled in by the exporters' work).
