#include "main/pubu.h"

namespace PuBu {
quint8 LastKey = 0;
int FillIndex = 0;
} // namespace PuBu
