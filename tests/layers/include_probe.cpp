// A file compiled as one layer's own by the layer checks: SEEN names a header that layer reaches,
// HIDDEN (left out in the control build) one above it or in a part it does not link.
#include SEEN
#ifdef HIDDEN
#include HIDDEN
#endif
