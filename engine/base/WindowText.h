#pragma once

// Marks a text that the window looks up in its translations where it shows it, so the
// translation check finds it in a table. The framework's own marker, spelt as it spells
// it: the engine sees no framework header, and an identical definition may meet it.
#ifndef NEEDS_TRANS
#define NEEDS_TRANS(stringLiteral) (stringLiteral)
#endif
