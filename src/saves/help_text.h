#pragma once
// The help page as plain text, for the game's own help panel: what a player reads of the page
// when no browser shows it.
#include <string>
#include <string_view>

namespace realm {

// The readable text of an HTML page: the head, styles and scripts left out, block ends and
// table rows become line breaks, table cells are set apart by blanks, tags are dropped and the
// common entities (&amp; &lt; &gt; &quot; &nbsp; and numeric ones below 0x110000) decoded.
// Blank runs shrink to one, empty lines and control bytes go. Any bytes give a text, never
// longer than the page.
std::string HelpPageText(std::string_view html);

}  // namespace realm
