// recent_answers.h - the last few answers of a lookup asked again and again.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace qrv::dxf {

// Kept per thread by the caller, who says what makes an answer the one
// asked for; an empty slot is a default Answer, which the caller makes sure
// matches nothing it asks (a drawing serial or mark of 0, which no drawing
// gives).
template <class Answer, std::size_t N>
class RecentAnswers {
public:
    template <class Same>
    const Answer* find(Same same) const {
        for (const Answer& answer : answers_)
            if (same(answer)) return &answer;
        return nullptr;
    }
    void keep(Answer answer) { answers_[next_++ % N] = std::move(answer); }
    // For the caller who knows how a change bears on what is kept.
    template <class Visit>
    void for_each(Visit visit) {
        for (Answer& answer : answers_) visit(answer);
    }

private:
    std::array<Answer, N> answers_{};
    std::size_t next_ = 0;
};

}  // namespace qrv::dxf
