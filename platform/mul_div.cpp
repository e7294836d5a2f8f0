// MulDiv: number * numerator / denominator through a 64-bit product, rounded to the nearest
// integer with halves away from zero, as Win32 rounds it; -1 when the denominator is 0 or the
// result does not fit in an int.

#include <climits>
#include <cstdlib>

#include <windows.h>

int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(number) * numerator;
    const long long magnitude = std::llabs(product);
    const long long divisor = std::llabs(static_cast<long long>(denominator));
    const long long rounded = (magnitude + divisor / 2) / divisor;
    const long long result = (product < 0) != (denominator < 0) ? -rounded : rounded;
    if (result > INT_MAX || result < INT_MIN) {
        return -1;
    }
    return static_cast<int>(result);
}
