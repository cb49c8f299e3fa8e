/*
 * Each card schedules the next, so the delays add up: the cards show about 1, 4.18 and 8.26
 * seconds after Begin.
 */
#include "presentation/trailer_titles.h"

void TrailerTitles::Begin() { Invoke("Title", &TrailerTitles::Title, kFirstTitleDelay); }

void TrailerTitles::Title() {
    SetShown(title, true);
    Invoke("Title2", &TrailerTitles::Title2, kSecondTitleDelay);
}

void TrailerTitles::Title2() {
    Invoke("Title3", &TrailerTitles::Title3, kThirdTitleDelay);
    SetShown(title2, true);
}

void TrailerTitles::Title3() { SetShown(title3, true); }
