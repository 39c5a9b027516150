#pragma once
// The picture names the decorating and candle screens derive from a piece's
// type and number, a mould's number and a candle's tag, written "_0<n>" as
// the art names them (every number there is below 10).
#include <string>

namespace DecorNames {

// "UI/dt_zhuangshi/dangaohua_0<n>.png", "shuiguo_0<n>" or "shipin_0<n>" for
// cream, fruit or ornament pieces; "" for a type that is not a piece.
std::string pieceImage(int type, int n);
// "UI/dt_dangaopeizhuangshi/dangao_0<m>_0<n>.png": cream base n on mould m (tag % 100).
std::string creamBaseImage(int mould, int n);
// "UI/dt_zhuangshi/lazhu_0<tag % 100>.png".
std::string candleImage(int tag);

}  // namespace DecorNames
