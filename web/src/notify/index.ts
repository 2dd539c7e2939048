// Reminders, notices and quiet hours.
export { dropNotices, noticeRow, noticeRows } from './notices';
export { noticeMenuAction } from './noticeMenu';
export { quietMenu } from './quiet';
