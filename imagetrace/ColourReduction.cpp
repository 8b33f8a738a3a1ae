#include "imagetrace/ColourReduction.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <numeric>

namespace imagetrace {
namespace {

// Enough samples for stable centres; more only costs time.
constexpr int MAX_SAMPLES = 60000;
// Colours closer than this (CIE76) are one colour to the eye.
constexpr float JOIN_DELTA_E = 4.0f;
constexpr uint64_t KMEANS_SEED = 0x5eed5eedULL;

cv::Mat Smoothed(const cv::Mat& bgr, int passes) {
  cv::Mat current = bgr;
  // A median first removes scan speckle that an edge-keeping filter would keep as edges.
  cv::Mat median;
  cv::medianBlur(current, median, 3);
  current = median;
  for (int i = 0; i < passes; ++i) {
    cv::Mat next;
    cv::bilateralFilter(current, next, 7, 24, 5);
    current = next;
  }
  return current;
}

cv::Mat ToLab(const cv::Mat& bgr) {
  cv::Mat unit, lab;
  bgr.convertTo(unit, CV_32FC3, 1.0 / 255);
  cv::cvtColor(unit, lab, cv::COLOR_BGR2Lab);
  return lab;
}

std::vector<cv::Vec3f> Centres(const cv::Mat& lab, int colours) {
  const int total = lab.rows * lab.cols;
  const int step = std::max(1, total / MAX_SAMPLES);
  cv::Mat samples(0, 3, CV_32F);
  samples.reserve(size_t(total / step + 1));
  const cv::Mat flat = lab.reshape(1, total);
  for (int i = 0; i < total; i += step) samples.push_back(flat.row(i));
  // Identical samples would leave k-means with empty clusters: never ask for more colours
  // than there are distinct ones.
  std::vector<cv::Vec3f> distinct;
  for (int i = 0; i < samples.rows && int(distinct.size()) <= colours; ++i) {
    const cv::Vec3f v = samples.at<cv::Vec3f>(i);
    if (std::find(distinct.begin(), distinct.end(), v) == distinct.end()) distinct.push_back(v);
  }
  if (int(distinct.size()) <= colours) return distinct;
  cv::theRNG().state = KMEANS_SEED;
  cv::Mat labels, centres;
  cv::kmeans(samples, colours, labels, cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 30, 0.2), 2,
             cv::KMEANS_PP_CENTERS, centres);
  std::vector<int> counts(size_t(colours), 0);
  for (int i = 0; i < labels.rows; ++i) ++counts[size_t(labels.at<int>(i))];
  // Largest clusters first: they keep their place when near twins are joined into them.
  std::vector<int> order(static_cast<size_t>(colours));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });
  std::vector<cv::Vec3f> kept;
  for (int k : order) {
    if (counts[size_t(k)] == 0) continue;
    const cv::Vec3f c = centres.at<cv::Vec3f>(k);
    if (std::none_of(kept.begin(), kept.end(), [&](const cv::Vec3f& o) { return DeltaE(o, c) < JOIN_DELTA_E; }))
      kept.push_back(c);
  }
  return kept;
}

cv::Mat Nearest(const cv::Mat& lab, const std::vector<cv::Vec3f>& palette) {
  cv::Mat index(lab.size(), CV_8U);
  for (int y = 0; y < lab.rows; ++y) {
    const cv::Vec3f* in = lab.ptr<cv::Vec3f>(y);
    uint8_t* out = index.ptr<uint8_t>(y);
    for (int x = 0; x < lab.cols; ++x) {
      float best = 1e30f;
      int bestK = 0;
      for (size_t k = 0; k < palette.size(); ++k) {
        const cv::Vec3f d = in[x] - palette[k];
        const float e = d.dot(d);
        if (e < best) best = e, bestK = int(k);
      }
      out[x] = uint8_t(bestK);
    }
  }
  return index;
}

// Each pixel takes the colour most of its disc holds: specks vanish and stair-stepped
// borders straighten before they are traced.
cv::Mat MajorityVote(const cv::Mat& index, int colours, int radius) {
  if (radius <= 0 || colours < 2) return index;
  const cv::Size kernel(2 * radius + 1, 2 * radius + 1);
  cv::Mat best(index.size(), CV_8U, cv::Scalar(0)), bestScore(index.size(), CV_8U, cv::Scalar(0));
  for (int k = 0; k < colours; ++k) {
    cv::Mat mask = index == k, score;
    cv::GaussianBlur(mask, score, kernel, 0);
    const cv::Mat better = score > bestScore;
    best.setTo(k, better);
    score.copyTo(bestScore, better);
  }
  return best;
}

}  // namespace

float DeltaE(const cv::Vec3f& a, const cv::Vec3f& b) { return float(cv::norm(a - b)); }

ReducedColours ReduceColours(const cv::Mat& bgr, const ReductionSettings& settings) {
  ReducedColours out;
  const cv::Mat lab = ToLab(Smoothed(bgr, settings.smoothing));
  out.lab = Centres(lab, std::clamp(settings.colours, 1, 255));
  out.index = MajorityVote(Nearest(lab, out.lab), int(out.lab.size()), settings.mapSmoothing);
  cv::Mat labRow(1, int(out.lab.size()), CV_32FC3, out.lab.data()), unit, bytes;
  cv::cvtColor(labRow, unit, cv::COLOR_Lab2BGR);
  unit.convertTo(bytes, CV_8UC3, 255);
  for (int k = 0; k < bytes.cols; ++k) {
    const cv::Vec3b c = bytes.at<cv::Vec3b>(k);
    out.rgb.push_back({c[2], c[1], c[0]});
  }
  return out;
}

}  // namespace imagetrace
