/*
 * Embeds the PNG named by BRISEL_TRAY_PNG in read-only data at build time and returns the bytes
 * between its two labels.
 */
#include "app/tray_icon.h"

asm(".section .rodata\n.balign 16\nbrisel_tray_png:\n.incbin \"" BRISEL_TRAY_PNG
    "\"\nbrisel_tray_png_end:\n.previous\n");
extern "C" const unsigned char brisel_tray_png[];
extern "C" const unsigned char brisel_tray_png_end[];

namespace brisel {

std::span<const unsigned char> tray_icon_png() { return {brisel_tray_png, brisel_tray_png_end}; }

}  // namespace brisel
