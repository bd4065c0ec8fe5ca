#pragma once

// Registers the built-in pictures with Qt's resource system. The resources live
// in a static library, whose registration is not pulled in by itself; every
// window calls this before it builds itself. Calling it again does nothing.
void initBuiltinResources();
