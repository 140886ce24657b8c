#pragma once
// The one application of the benchmark program. Whichever benchmark runs first makes it, and the
// widget benchmarks need a QApplication, so every benchmark makes that one (offscreen unless the
// caller chose a platform, in the studio's dark theme).

namespace lumivare::bench {

void ensureWidgetApplication();

} // namespace lumivare::bench
