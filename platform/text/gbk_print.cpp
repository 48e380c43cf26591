/*
 * Decodes the wrapped bytes to UTF-8 and writes them between plain double quotes.
 */
#include "platform/text/gbk_print.hpp"

#include "platform/text/gbk.hpp"

namespace text {

std::ostream& operator<<(std::ostream& os, const Gbk& g) {
  return os << '"' << GbkToUtf8(g.bytes) << '"';
}

}  // namespace text
