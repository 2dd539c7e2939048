// Reminders, notices and quiet hours.
export { addNotif, clearNotices, dropNotices, markAllRead, markNoticeRead, NOTICE_STYLE, noticeActions, noticeRow, noticeRows, registerNotifActions, runNoticeAction, unreadCount, visibleNotices } from './notices';
export type { NewNotice, NoticeAction, NoticeActionProvider, NoticeOptions, NoticeRow } from './notices';
export { noticeMenuAction } from './noticeMenu';
export { openHistory } from './panel';
export { announceQuietEnd, endQuiet, holdNotice, quietChoice, quietLabel, quietMenu, quietOptions, setQuietUntil } from './quiet';
export { inQuietSchedule, isQuietNow } from './quietSchedule';
export { clearReminders, fireReminders, queueReminder, showReminder, SNOOZE_MIN, snoozeReminder } from './reminders';
export { isMoot, reminderStart, reminderText } from './reminderText';
export { isOpenShareNotice, persistableReminded, persistableReminders, pruneNotifs } from './retention';
export { reminderTick, startReminderScheduler } from './scheduler';
export type { SummaryTexts } from './summaries';
export { newsLine, untilText, whenText } from './timeTexts';
