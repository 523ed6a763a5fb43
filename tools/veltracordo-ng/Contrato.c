/* The contract header is C: compiling it as C checks that it stays so, and runs its layout assertions
 * under the C compiler as well. */
#include "VeltracordoNG.h"
