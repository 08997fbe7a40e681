/*
 * Decides whether the screen has a notch at the top and, if it has, lowers the top edge of the
 * component's own rectangle while it wakes. A safe area reported by the platform settles the
 * matter alone. Otherwise the model string is tried first, and the screen's aspect is consulted
 * only when the model gives no answer.
 */
#include "ui/XAdaptor.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"

KL_REGISTER(XAdaptor, MonoBehaviour) {
    t.Field("OffsetY", &XAdaptor::OffsetY).Field("mRect", &XAdaptor::mRect);
}

namespace {

// from_chars refuses leading whitespace and a plus sign, so both are stripped first. The number
// must then fill the rest: " +10 " gives 10, while "10x", an empty string or a value too big for
// int gives none.
std::optional<int> ReadInt(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// True or false when the model numbers decide; none when the screen has to.
std::optional<bool> NotchedByModel(std::string model) {
    const std::string brand = "iPhone";
    if (model.find(brand) == std::string::npos) return std::nullopt;
    // Every occurrence goes, so "iPhone10,3" leaves "10,3" for the split at the comma.
    for (size_t at; (at = model.find(brand)) != std::string::npos;)
        model.erase(at, brand.size());
    size_t comma = model.find(',');
    if (comma == std::string::npos) return std::nullopt;
    size_t second = model.find(',', comma + 1);
    std::optional<int> a = ReadInt(std::string_view(model).substr(0, comma));
    std::optional<int> b = ReadInt(std::string_view(model).substr(
        comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1));
    if (!a || !b) return std::nullopt;
    // 12,8 is left to the aspect test, while the other 12 models count as notched.
    if (*a == 12) return *b != 8 ? std::optional<bool>(true) : std::nullopt;
    if (*a == 10 && (*b == 3 || *b == 6)) return true;
    if (*a > 10) return true;
    return std::nullopt;
}

} // namespace

bool XAdaptor::IsNotchedPhone(const std::string& deviceModel, int screenWidth, int screenHeight) {
    if (std::optional<bool> byModel = NotchedByModel(deviceModel)) return *byModel;
    // Keeps the division below from a zero width.
    if (screenWidth <= 0) return false;
    // 2436 / 1125: the portrait aspect of the first notched phones.
    return std::fabs(static_cast<float>(screenHeight) / static_cast<float>(screenWidth) - 2.1653333f) <=
           0.01f;
}

void XAdaptor::Awake() {
    mRect = GetComponent<RectTransform>();
    if (!mRect) return;
    // Where the platform reports the screen's safe area (a browser), it says whether a notch
    // covers the top, in place of the model and screen tests.
    const float topInset = static_cast<float>(Screen::height) - Screen::safeAreaY - Screen::safeAreaHeight;
    const bool notched = Screen::safeAreaReported
                             ? topInset > 0.5f
                             : IsNotchedPhone(Application::deviceModel(), Screen::width, Screen::height);
    if (!notched) return;
    // Offsets grow upwards, so the negative value lowers the edge; the old y is replaced, not
    // added to, and x stays.
    mRect->SetOffsetMax({mRect->offsetMax().x, -OffsetY});
}
