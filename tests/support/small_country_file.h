#pragma once

#include <string_view>

namespace beam {

// A few entities in the country file's layout (figures as the real file gives them): a
// prefix of one letter under longer ones (K, KG4, KH6), exact calls among them, zone
// and position overrides, an entity off the DXCC list, aliases over several lines.
inline constexpr std::string_view kSmallCountryFile =
    "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n"
    "    7J,7K,JA,JE,JR,\n"
    "    =JA1ZZZ/LH<26.22/-127.68>{OC}~-9.5~;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DB,DC,DD,DE,DF,DG,DH,DI,DJ,DK,DL,DM,DN,DO,DP,DQ,DR,Y2;\n"
    "Anguilla:                 08:  11:  NA:   18.23:    63.00:     4.0:  VP2E:\n"
    "    VP2E;\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    AH6,KH6,KH7,NH6,WH6,=AA7DI;\n"
    "Guantanamo Bay:           08:  11:  NA:   20.00:    75.00:     5.0:  KG4:\n"
    "    KG4,=W1AW/KG4;\n"
    "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    AA,K,N,W,=N2NL/MM(7),\n"
    "    K4(4)[8],K6(3)[6],W6(3)[6];\n"
    "Vienna Intl Ctr:          15:  28:  EU:   48.20:   -16.30:    -1.0:  *4U1V:\n"
    "    =4U1VIC;\n";

}  // namespace beam
