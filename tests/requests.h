#pragma once
// The execute request for four field texts, as a test types them.
#include "calc/execute.h"

namespace otvod4::testing {

inline ExecuteRequest Request(const char* d, const char* rsr, const char* s, const char* beta,
                              Task task = Task::kCalculation, const char* saved_osmode = "") {
  ExecuteRequest request = RequestForFields(d, rsr, s, beta, task);
  request.saved_osmode = saved_osmode;
  return request;
}

}  // namespace otvod4::testing
