#pragma once
// Fonts found at run time: the first .ttf files in the asset folder's fonts/,
// then the DejaVu faces of the system's font folders. Render room only.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace vb {

// The font file for a face; empty when none was found.
std::string findFontFile(bool bold);
// An open font at a pixel size (cached); null (logged once) when there is no font.
TTF_Font* openFont(bool bold, int pixelSize);
// Closes every cached font and stops the font system (at quit; a later openFont starts it again).
void closeFonts();

}  // namespace vb
