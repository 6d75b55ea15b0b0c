// The desktop bridge lives in the desktop host, which this suite does not link; it is compiled
// in here so that its encoding, settings and test advertising provider can be tested alone.
#include "desktop/DesktopPlatformBridge.cpp"
