#include "termination.h"

#include <csignal>

namespace termination {
namespace {

volatile std::sig_atomic_t requestedFlag = 0;

}  // namespace

void request() { requestedFlag = 1; }
bool requested() { return requestedFlag != 0; }
void reset() { requestedFlag = 0; }

}  // namespace termination
