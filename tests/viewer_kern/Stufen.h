#pragma once

#include "ByteScan.h"

#include <vector>

// Every instruction level this processor has, the plain loop first.
inline std::vector<bytescan::t_Stufe> alleStufen()
{
    std::vector<bytescan::t_Stufe> stufen{bytescan::t_Stufe::Schleife};
    if (bytescan::hoechsteStufe() != bytescan::t_Stufe::Schleife)
        stufen.push_back(bytescan::t_Stufe::Sse2);
    if (bytescan::hoechsteStufe() == bytescan::t_Stufe::Avx2)
        stufen.push_back(bytescan::t_Stufe::Avx2);
    return stufen;
}
