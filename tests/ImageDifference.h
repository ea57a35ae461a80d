#pragma once

class QImage;

// The mean difference per channel of two pictures, 0 to 255; 255 when their
// sizes differ. A smooth scaling of a good rendering stays within a few
// steps; a wrong picture, a blank or a blocky scaling does not.
double meanDifference(const QImage &a, const QImage &b);
