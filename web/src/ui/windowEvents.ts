/** Window-level events inside the main page. */
export const WINDOW_EVENTS = {
  quick: 'brisel:quick',
  logout: 'brisel:logout',
  tagAdd: 'brisel:tag-add',
} as const;
